// The level-result titles: which title a result and the game mode choose, how long it stays
// on the in-game clock (a pause holds it), and that it leaves with its root back home.

#include <gtest/gtest.h>

#include <string>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/LevelVictoryEffects.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsReset.h"

namespace {

// The fixture loads one scene holding a LevelVictoryEffects and three titles numbered 0 victory, 1
// quest and 2 failure. images[] uses the same numbers, so what Shown() returns can be compared
// directly with the title a case expects. Each title shares the same root, whose movement the
// first test follows.
class LevelVictoryEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "titles", [this](engine::Scene& s) {
            engine::GameObject* object = s.CreateObject("titles");
            effects = object->AddComponent<LevelVictoryEffects>();
            effects->Canvas = object->AddComponent<engine::Canvas>();
            effects->RootRT = s.CreateObject("root", &object->transform())->AddComponent<engine::RectTransform>();
            // A home height other than 0 lets the test tell a root put back where it came from
            // apart from one merely reset.
            effects->RootRT->anchoredPosition = {0, 40};
            // Pointers to the three fields let one loop build the titles; the order here is what
            // gives them their numbers.
            LevelFinishEffectEntry** titles[] = {&effects->VictoryEffect, &effects->QuestEffect, &effects->FailEffect};
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* title = s.CreateObject("title" + std::to_string(i), &effects->RootRT->transform());
                auto* entry = title->AddComponent<LevelFinishEffectEntry>();
                entry->Root = title->AddComponent<engine::RectTransform>();
                engine::GameObject* bannerObject = s.CreateObject("banner", &title->transform());
                auto* banner = bannerObject->AddComponent<LevelFinishItemEffectBanner>();
                banner->rt = bannerObject->AddComponent<engine::RectTransform>();
                banner->ItemImage = bannerObject->AddComponent<engine::Image>();
                entry->TitleBannerImage = banner;
                entry->Particles.push_back(bannerObject->AddComponent<engine::ParticleEffect>());
                *titles[i] = entry;
                images[i] = banner->ItemImage;
            }
            effects->Particles.push_back(object->AddComponent<engine::ParticleEffect>());
        });
        // The build callback sets effects and images, so the load must be processed before
        // anything below touches them.
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        clock = engine::AssetRegistry::Instance().Create<CustomTime>("InGameTime");
        Globals::InGameTime = clock;
        // Initialize comes last, when the scene's parts are wired and the in-game clock stands in
        // Globals.
        effects->Initialize();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    void RunSeconds(double seconds) {
        // Sixty steps make a second. The cast cuts a fraction of a step off: 1.5 seconds give 90
        // steps.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Step();
    }
    // Gives the number of the title whose banner is on, the highest if several were, or -1 when
    // none is.
    int Shown() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (images[i]->enabled()) shown = i;
        return shown;
    }

    engine::Engine engine;
    LevelVictoryEffects* effects = nullptr;
    engine::Image* images[3] = {nullptr, nullptr, nullptr};
    CustomTime* clock = nullptr;
};

TEST_F(LevelVictoryEffectsTest, TheResultAndTheModeChooseTheTitleWhichStaysTwoSecondsOfGameTime) {
    struct Case {
        bool victory;
        GAME_MODE mode;
        int title;  // 0 victory, 1 quest, 2 failure
    };
    // The mode matters for a win; a loss leads to the failure title in both modes.
    const Case cases[] = {{true, GAME_MODE::MAIN_STORY, 0}, {true, GAME_MODE::QUEST, 1}, {false, GAME_MODE::MAIN_STORY, 2},
                          {false, GAME_MODE::QUEST, 2}};
    for (const Case& c : cases) {
        Globals_BM::actualGameMode = c.mode;
        EXPECT_FALSE(effects->Canvas->enabled());
        effects->Show(c.victory);
        EXPECT_TRUE(effects->Canvas->enabled());
        EXPECT_EQ(effects->RootRT->anchoredPosition.y, -150);
        // The effect's own particles follow the result and not the title, so a quest win plays
        // them too.
        EXPECT_EQ(effects->Particles[0]->IsPlaying(), c.victory) << "the victory's own sparks";
        RunSeconds(1.0);
        EXPECT_EQ(Shown(), c.title) << "victory " << c.victory << ", mode " << static_cast<int>(c.mode);
        // A pause holds the title on the screen.
        clock->Hold(CustomTime::HoldPause, 0);
        // Three held seconds are longer than the title's whole stay. If real time counted, four
        // seconds would have passed by now and the canvas would be off.
        RunSeconds(3);
        EXPECT_TRUE(effects->Canvas->enabled());
        clock->Release(CustomTime::HoldPause);
        // One second of game time was used before the pause. These 90 steps cover the second that
        // is left and half a second more for the hide.
        RunSeconds(1.5);
        EXPECT_FALSE(effects->Canvas->enabled()) << "gone after two seconds of game time and its hide";
        EXPECT_EQ(effects->RootRT->anchoredPosition.y, 40) << "the root is back home";
        EXPECT_EQ(Shown(), -1);
        // The particles are stopped by hand because the third case, a loss, expects them not to be
        // playing right after the second case's win.
        effects->Particles[0]->Stop();
    }
}

TEST_F(LevelVictoryEffectsTest, AResultWithoutItsTitleShowsNothing) {
    // The entry is taken away after Initialize, so Show itself meets the null. It must leave the
    // canvas off and not open it with no title on it.
    effects->FailEffect = nullptr;
    effects->Show(false);
    RunSeconds(1);
    EXPECT_FALSE(effects->Canvas->enabled());
    EXPECT_EQ(Shown(), -1);
}

}  // namespace
