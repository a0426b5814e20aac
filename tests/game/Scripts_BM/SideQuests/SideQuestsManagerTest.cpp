/*
 * Checks the life of the side quests: slots filled as time passes, the rules a drawn quest keeps,
 * finishing a quest, the countdown to the next refresh and the post box that shows waiting quests
 * in the menu. The quest slots and the refresh time sit in the shared GameStats; the manager fills
 * the slots and moves the time, and the counter watches the time and raises an event when it has
 * passed. Time comes from a fake clock, so the tests decide how much of it has gone by.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/SideQuests/QuestsResetCounter.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/SideQuests/PostBoxController.h"
#include "engine/ui/Image.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "support/FakeWallClock.h"
#include "support/StaticsReset.h"

namespace {

// Builds a scene with the manager and the counter around five quest slots and a refresh period of
// 600 seconds, from which the expected times in the tests are worked out.
class SideQuestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The clock and the store are put in place before the stats and the scene are created, so
        // that neither starts out on the real ones.
        engine::WallClock::SetCurrent(&clock);
        LoadSaveTools::SetStore(&store);
        config.RefreshTimeSeconds = 600;
        config.QuestTypesWeights = {1, 1, 1};
        Globals_BM::Config_quests = &config;
        // These limits are fixed here so that the ranges checked for generated quests do not
        // depend on other settings.
        GlobalParameters::ReputationGainedQuestMin = 6;
        GlobalParameters::ReputationGainedQuestMax = 13;
        GlobalParameters::GoldReceivedQuestMin = 4;
        GlobalParameters::GoldReceivedQuestMax = 7;
        GlobalParameters::GemsReceivedQuestMin = 6;
        GlobalParameters::GemsReceivedQuestMax = 19;
        stats = &Globals::GameStatsOrCreate();
        stats->QuestParameters.resize(5);
        // Slots are numbered from 1, so the element at position 2 is saved under keys ending in
        // 003.
        for (int i = 0; i < 5; ++i) stats->QuestParameters[static_cast<std::size_t>(i)].Index = i + 1;
        // The objects are made by this callback, so manager and counter stay null until the scene
        // load has been processed below.
        engine.scenes().Register(0, "quests", [this](engine::Scene& s) {
            engine::GameObject* root = s.CreateObject("quests");
            manager = root->AddComponent<SideQuestsManager>();
            counter = root->AddComponent<QuestsResetCounter>();
            counter->ResetTimeCounter = s.CreateObject("time")->AddComponent<engine::Text>();
            counter->RefreshQuests = &refresh;
            manager->QuestsResetCounter = counter;
            manager->QuestsRefreshed = &refreshed;
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        engine.Step();
        // Registered after the first step, so a refresh raised while the scene starts is not
        // counted.
        refreshedListener.AddListener([this] { ++refreshes; });
        refreshed.RegisterListener(&refreshedListener);
    }
    void TearDown() override {
        // The scene goes first, because its objects hold pointers to members of this fixture and
        // may still use the statics.
        engine.scenes().UnloadAll();
        testsupport::ResetAllStatics();
    }

    // Makes the first count slots active and clears the others, so nothing is left over from an
    // earlier case.
    void SetActive(int count) {
        for (int i = 0; i < 5; ++i) stats->QuestParameters[static_cast<std::size_t>(i)].Active = i < count;
    }
    // Seconds until the next refresh, negative once that time has passed.
    double DueIn() const { return stats->QuestRefreshTime.SecondsSince(DateTime::Now()); }

    testsupport::FakeWallClock clock;
    engine::MemoryPreferences store;
    Config_quests config;
    GameStats* stats = nullptr;
    engine::Engine engine;
    SideQuestsManager* manager = nullptr;
    QuestsResetCounter* counter = nullptr;
    GameEvent refresh;
    GameEvent refreshed;
    ResponseList<> refreshedListener;
    int refreshes = 0;
};

// Each period that has begun since the refresh time fills one empty slot and moves the time on by
// 600 seconds. When all five slots are full the time is left where it was, in the past.
TEST_F(SideQuestsTest, AReviewFillsOneSlotPerElapsedPeriodAndMovesTheRefreshTimeOn) {
    struct Case {
        const char* name;
        int active;
        double agoSeconds;  // negative: still ahead
        int activeAfter;
        double dueIn;  // -1: stays in the past, unchanged
    };
    // At 59 s one slot is filled and the next refresh is 600 - 59 = 541 s away. At 1250 s the
    // times 0, 600 and 1200 have passed, so three slots are filled and 1800 - 1250 = 550 s remain.
    // At 1300 s with two held, the same three fill the board, so the time stays put.
    const std::vector<Case> cases = {
        {"59 s ago", 0, 59, 1, 541},
        {"1300 s ago, two held", 2, 1300, 5, -1},
        {"1300 s ago, four held", 4, 1300, 5, -1},
        {"far in the past fills only the empty slots", 1, 1e7, 5, -1},
        {"two periods and a bit", 0, 1250, 3, 550},
        {"still ahead", 1, -30, 1, 30},
        {"all five held", 5, 1300, 5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetActive(c.active);
        refreshes = 0;
        // The sign is turned round, so -30 gives a time 30 seconds ahead.
        const DateTime before = DateTime::Now().AddSeconds(-c.agoSeconds);
        stats->QuestRefreshTime = before;
        manager->ReviewQuests();
        EXPECT_EQ(SideQuestsManager::NumberOfActiveQuests(), c.activeAfter);
        if (c.dueIn < 0)
            EXPECT_EQ(stats->QuestRefreshTime, before);
        else
            EXPECT_NEAR(DueIn(), c.dueIn, 1e-3);
        // One event for a review that filled something, however many slots that was, and none when
        // the time is still ahead or the board was already full.
        EXPECT_EQ(refreshes, c.agoSeconds >= 0 && c.active < 5 ? 1 : 0);
        // The slots are saved: a reload sees the same.
        QuestParameters reloaded;
        reloaded.LoadFromPrefs(1);
        EXPECT_EQ(reloaded.Active, stats->QuestParameters[0].Active);
    }
}

// The location's values are set very low, so the checks on waves and strength meet the lower
// limits and not ordinary results.
TEST_F(SideQuestsTest, AGeneratedQuestKeepsItsRules) {
    Location_BM here;  // a quest location: its quest values are read
    here.Index = 0;
    here.SetEnemyStatsQuest(0.1f);
    // Even 0 waves from the location must lead to at least 2 in the quest.
    here.SetWavesQuest(0.0f);
    Globals_BM::SetActualLocation(&here);
    // Quests are drawn at random, so the rules are checked over many draws.
    for (int i = 0; i < 60; ++i) {
        QuestParameters quest;
        quest.Index = 1;
        quest.Refresh();
        // Stops the test on a bad type, because the type is used as an index into the two arrays
        // below.
        ASSERT_TRUE(quest.QuestType >= 1 && quest.QuestType <= 3);
        EXPECT_GE(quest.Waves, 2);
        EXPECT_FLOAT_EQ(quest.EnemyStatsValue, 1.0f) << "the 0.1 floor gives 1.0, not 0.08";
        EXPECT_EQ(quest.MaxEnemiesInWave, quest.MinEnemiesInWave + 1);
        EXPECT_TRUE(quest.DescLocalisedKeyIndex >= 1 && quest.DescLocalisedKeyIndex <= 13);
        EXPECT_TRUE(quest.ReputationGained >= 6 && quest.ReputationGained <= 13);
        // Indexed by quest type, with an unused entry at 0. Type 1 pays 4 to 7 as set for gold,
        // type 2 pays 6 to 19 as set for gems, and type 3 pays exactly 1.
        const int low[] = {0, 4, 6, 1};
        const int high[] = {0, 7, 19, 1};
        EXPECT_GE(quest.RewardQuantity, low[quest.QuestType]);
        EXPECT_LE(quest.RewardQuantity, high[quest.QuestType]);
    }
    // The location is a local object, so the global is cleared before it goes.
    Globals_BM::SetActualLocation(nullptr);
}

// With a refresh time 30 seconds in the past, finishing a quest starts a full period of 600
// seconds from now, so the freed slot is not refilled at once. A time still ahead is kept.
TEST_F(SideQuestsTest, FinishingAQuestMovesOnlyARefreshTimeThatHasPassed) {
    for (double ago : {30.0, -600.0}) {
        SCOPED_TRACE(ago);
        SetActive(5);
        const DateTime before = DateTime::Now().AddSeconds(-ago);
        stats->QuestRefreshTime = before;
        SideQuestsManager::FinishQuest(stats->QuestParameters[2]);
        EXPECT_FALSE(stats->QuestParameters[2].Active);
        // The fallback of -1 tells a saved 0 from a key that was never written.
        EXPECT_EQ(store.GetInt("Quest_active_003", -1), 0);
        if (ago > 0)
            EXPECT_NEAR(DueIn(), 600, 1e-3);
        else
            EXPECT_EQ(stats->QuestRefreshTime, before);
    }
}

TEST_F(SideQuestsTest, TheCounterShowsTheTimeLeftAndAsksForAReviewOnceItPasses) {
    // The time shown is the whole seconds plus one: 75.5 becomes 76, or 01:16, and 3725 becomes
    // 3726, or 01:02:06. The hours appear only when there are some.
    EXPECT_EQ(QuestsResetCounter::FormatTimeLeft(75.5), "01:16");
    EXPECT_EQ(QuestsResetCounter::FormatTimeLeft(3725), "01:02:06");

    int asked = 0;
    ResponseList<> listener;
    listener.AddListener([&] { ++asked; });
    refresh.RegisterListener(&listener);
    SetActive(1);
    stats->QuestRefreshTime = DateTime::Now().AddSeconds(75.5);
    counter->CheckRefreshTime();
    counter->SetVisibility(true);  // the quest board opens
    engine.RunFrames(40);
    // The fake clock has not been moved, so the text still shows the full time after 40 frames.
    EXPECT_EQ(counter->ResetTimeCounter->text, "01:16");
    EXPECT_TRUE(counter->ResetTimeCounter->enabled());
    // 80 seconds take the clock 4.5 seconds past the refresh time.
    clock.Advance(std::chrono::seconds(80));
    engine.RunFrames(40);
    // Many frames run after the time has passed, yet the counter asks once, because it switches
    // itself off when it does.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(counter->enabled()) << "the counter stops once it has asked";
}

// The post box and its scrolls in the menu, as the quests tab's refresh hands them the
// waiting quests.
TEST_F(SideQuestsTest, ThePostBoxOpensForWaitingQuestsWithAScrollEachAndLocksUntilQuestsOpen) {
    engine::Scene* s = engine.scenes().GetSceneByBuildIndex(0);
    ASSERT_NE(s, nullptr);
    // Each image gets an object of its own, since the checks below read visibility from whether
    // that object is active.
    auto image = [&](const char* name) { return s->CreateObject(name)->AddComponent<engine::Image>(); };
    auto* box = s->CreateObject("box")->AddComponent<PostBoxController>();
    box->PostBoxImageOpen = image("open");
    box->PostBoxImageOpenOverlay = image("overlay");
    box->PostBoxImageClosed = image("closed");
    box->PostBoxStand = image("stand");
    box->PostBoxLever = s->CreateObject("lever")->AddComponent<PostBoxLever>();
    box->PostBoxLever->LeverImage = image("leverImage");
    // The two sprites have the same content and are told apart by address alone.
    const engine::Sprite unlockedLever, lockedLever;
    box->PostBoxLever->LeverSpriteUnlocked = &unlockedLever;
    box->PostBoxLever->LeverSpriteLocked = &lockedLever;
    manager->PostBoxController = box;
    std::vector<QuestMenuItem*> items;
    for (int i = 0; i < 5; ++i) {
        auto* item = s->CreateObject("scroll")->AddComponent<QuestMenuItem>();
        item->ScrollImage = image("scrollImage");
        items.push_back(item);
    }
    manager->QuestMenuItems = items;
    const auto shown = [](engine::Image* i) { return i->gameObject().activeSelf(); };
    const auto scrolls = [&] {
        int n = 0;
        for (QuestMenuItem* item : items) n += item->Shown();
        return n;
    };

    // Locked: a shut box with the locked lever, no scrolls.
    manager->Initialize();
    manager->ShowInMenu();
    EXPECT_TRUE(box->Shown());
    EXPECT_TRUE(shown(box->PostBoxImageClosed));
    EXPECT_FALSE(shown(box->PostBoxImageOpen));
    EXPECT_EQ(box->PostBoxLever->LeverImage->sprite, &lockedLever);
    EXPECT_EQ(scrolls(), 0);

    // Quests in slots 2 and 4: the first two scrolls carry them, the box stands open.
    stats->SideQuestsLevel = 1;
    // The refresh time lies ahead, so a review would add no quests and only the two set here are
    // waiting.
    stats->QuestRefreshTime = DateTime::Now().AddSeconds(300);
    stats->QuestParameters[1].Active = true;
    stats->QuestParameters[3].Active = true;
    manager->ShowInMenu();
    EXPECT_TRUE(shown(box->PostBoxImageOpen));
    EXPECT_TRUE(shown(box->PostBoxImageOpenOverlay));
    EXPECT_FALSE(shown(box->PostBoxImageClosed));
    EXPECT_EQ(box->PostBoxLever->LeverImage->sprite, &unlockedLever);
    EXPECT_FLOAT_EQ(box->PostBoxLever->LeverImage->transform().localRotation(), 0);
    EXPECT_EQ(scrolls(), 2);
    // The scrolls point straight at the slots in the stats and hold no copies, so the slot vector
    // must not be resized while they are in use.
    EXPECT_EQ(items[0]->questParameters, &stats->QuestParameters[1]);
    EXPECT_EQ(items[1]->questParameters, &stats->QuestParameters[3]);

    // The last quest won: one scroll less, then none and a shut box with its lever down.
    stats->QuestParameters[1].Active = false;
    manager->ShowInMenu();
    EXPECT_EQ(scrolls(), 1);
    // Scrolls are filled from the front without gaps, so the quest in slot 4 moves up to the first
    // one when slot 2 is freed.
    EXPECT_EQ(items[0]->questParameters, &stats->QuestParameters[3]);
    stats->QuestParameters[3].Active = false;
    manager->ShowInMenu();
    EXPECT_EQ(scrolls(), 0);
    EXPECT_TRUE(shown(box->PostBoxImageClosed));
    // The lever stands at 0 degrees while quests wait and at 90 when there are none.
    EXPECT_FLOAT_EQ(box->PostBoxLever->LeverImage->transform().localRotation(), 90);

    // A level starting puts the box and its scrolls away.
    stats->QuestParameters[0].Active = true;
    manager->ShowInMenu();
    // The box was just opened with one quest, so there is something to put away. The stand and the
    // lever have to go as well as the box's own images.
    manager->NewGameStart(GAME_STATE::GAME_ON);
    EXPECT_FALSE(box->Shown());
    for (engine::Image* i : {box->PostBoxImageOpen, box->PostBoxImageOpenOverlay, box->PostBoxImageClosed,
                             box->PostBoxStand, box->PostBoxLever->LeverImage})
        EXPECT_FALSE(shown(i)) << i->gameObject().name();
    EXPECT_EQ(scrolls(), 0);
}

}  // namespace
