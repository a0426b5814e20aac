// The small stat displays: the label/value pair's rules for what shows, the stat row's fill
// bars that animate a gain, and the stat tooltip's coloured name.

#include <gtest/gtest.h>

#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/HeroWindow/StatDisplays_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

// Builds one label/value pair and one stat row with two fill images. The pointers are set while
// the scene loads, so they are usable only after ProcessPending. The bar tests then move time on
// by running frames.
class StatDisplaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "stats", [this](engine::Scene& s) {
            auto text = [&](const char* name) { return s.CreateObject(name)->AddComponent<engine::Text>(); };
            info = s.CreateObject("info")->AddComponent<StatInfo_BM>();
            info->StatNameText = text("name");
            info->StatValueText = text("value");
            row = s.CreateObject("row")->AddComponent<PlayerMenuStat_BM>();
            row->FillerImage1 = s.CreateObject("fill1")->AddComponent<engine::Image>();
            row->FillerImage2 = s.CreateObject("fill2")->AddComponent<engine::Image>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    engine::Engine engine;
    StatInfo_BM* info = nullptr;
    PlayerMenuStat_BM* row = nullptr;
};

// The pair never leaves a gap: a value without a label moves into the name text, and the value
// text is switched off.
TEST_F(StatDisplaysTest, APairShowsBothOnlyWhenBothAreGivenElseTheNameTextShowsWhatThereIs) {
    struct Case {
        std::string label, value;
        bool nameShown;
        std::string name;
        bool valueShown;
    };
    const Case cases[] = {
        {"Vitality", "25", true, "Vitality", true},
        {"Vitality", "", true, "Vitality", false},
        {"", "25", true, "25", false},
        {"", "", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + "|" + c.value);
        info->Refresh(c.label, c.value);
        EXPECT_EQ(info->StatNameText->gameObject().activeSelf(), c.nameShown);
        // The text is compared only while it is shown, since what a hidden text holds is not part
        // of the rule.
        if (c.nameShown) {
            EXPECT_EQ(info->StatNameText->text, c.name);
        }
        EXPECT_EQ(info->StatValueText->gameObject().activeSelf(), c.valueShown);
        if (c.valueShown) {
            EXPECT_EQ(info->StatValueText->text, c.value);
        }
    }
    // A float value is rounded half to even.
    info->Refresh("Attack", 2.5f);
    EXPECT_EQ(info->StatValueText->text, "2");
    info->Refresh("Attack", 3.5f);
    EXPECT_EQ(info->StatValueText->text, "4");
    info->Hide();
    EXPECT_FALSE(info->StatNameText->gameObject().activeSelf());
}

TEST_F(StatDisplaysTest, ALevelUpFillsTheBarToFullCallsBackOnceThenRefillsToTheNewShare) {
    // The share is 2 of 4, so the bar starts half full.
    row->Refresh(nullptr, "Strength", 3, 2, 4, nullptr, nullptr, false);
    EXPECT_FLOAT_EQ(row->FillerImage2->fillAmount, 0.5f);
    int calls = 0;
    // Starts at a value no bar can have. The fill has to be caught inside the callback, because
    // the bar is already refilling from empty by the time the frames have run.
    float fillAtCall = -1.0f;
    row->RefreshFillers(true, 3, [&] {
        ++calls;
        fillAtCall = row->FillerImage2->fillAmount;
    });
    ASSERT_TRUE(row->Animating());
    // At 60 frames a second the checks fall at about 0.13, 0.27, 0.4 and 0.73 s: still waiting,
    // filling to full, refilling, and done at 3 of 4.
    engine.RunFrames(8);  // within the 0.15 s delay
    EXPECT_FLOAT_EQ(row->FillerImage2->fillAmount, 0.5f) << "still waiting";
    engine.RunFrames(8);
    EXPECT_GT(row->FillerImage2->fillAmount, 0.5f) << "filling towards full";
    EXPECT_EQ(calls, 0);
    engine.RunFrames(8);  // about 0.4 s in: the first phase is over
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(fillAtCall, 1.0f) << "full when it calls back";
    EXPECT_FLOAT_EQ(row->FillerImage1->fillAmount, 0.75f) << "the new share under it";
    EXPECT_LT(row->FillerImage2->fillAmount, 0.75f) << "refilling from empty";
    engine.RunFrames(20);
    EXPECT_FALSE(row->Animating());
    EXPECT_FLOAT_EQ(row->FillerImage2->fillAmount, 0.75f);
    EXPECT_EQ(calls, 1);

    // Without the level-up it goes straight to the new share and calls back once.
    row->RefreshFillers(false, 1, [&] { ++calls; });
    engine.RunFrames(30);
    EXPECT_FALSE(row->Animating());
    EXPECT_FLOAT_EQ(row->FillerImage2->fillAmount, 0.25f);
    EXPECT_EQ(calls, 2);
}

TEST_F(StatDisplaysTest, TheTooltipNamesTheStatInItsColourAndOtherStatsGetNone) {
    Config_basic basic;
    // The colour is written as hex without its alpha: 1.0 gives FF, 0.5 gives 80 and 0 gives 00.
    basic.ColorStrength = {1.0f, 0.5f, 0.0f, 1.0f};
    Globals::Config_basic = &basic;
    const std::string text = PlayerMenuStat_BM::ToolTipText(STATS_TYPE::STRENGTH);
    // The expected text is built with the same Localize calls, so the test holds whatever the
    // table has for these keys.
    EXPECT_EQ(text, "<color=#FF8000>" + LocalizationManager::Localize("Strength") + "</color> " +
                        LocalizationManager::Localize("Strength_desc"));
    EXPECT_EQ(PlayerMenuStat_BM::ToolTipText(STATS_TYPE::MAXHP), "");
    // basic is a local and is gone before TearDown runs, so the global must not go on pointing at
    // it.
    Globals::Config_basic = nullptr;
}

}  // namespace
