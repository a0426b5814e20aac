// Side quests and the reputation chest in the whole game, headless, on a store past the
// location that opens them: the board lists the stored quests, one is accepted and played,
// its reward comes once; the refresh fills empty slots on the wall clock; the chest pays once.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Area.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/Managers/LevelManager_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/SideQuests/QuestsResetCounter.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/GameAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/HeadlessGame.h"
#include "support/QuestsStore.h"
#include "support/QuestsTab.h"
#include "support/TapReach.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

// Keeps one game on the store of the base fixture. The store outlives the game, so a second
// StartToMenu in the same test acts as a restart on whatever the first run saved.
class QuestsFlowTest : public testsupport::WholeGameTest {
protected:
    void SetUp() override {
        WholeGameTest::SetUp();
        testsupport::PrepareStorePastQuestsUnlock(store, 100, 0);
    }
    void TearDown() override {
        // The game runs on the base fixture's store, so it has to go before the base tears down.
        game.reset();
        WholeGameTest::TearDown();
    }
    // The next quest due `seconds` from now (negative: already passed).
    void StoreRefreshTime(double seconds) {
        // LoadSaveTools writes through a static store pointer. It is set for this one save and
        // cleared again, so call this before StartToMenu: a running game would lose its store.
        LoadSaveTools::SetStore(&store);
        LoadSaveTools::SaveDateTime(DateTime::Now().AddSeconds(seconds), "QuestRefreshTime");
        LoadSaveTools::SetStore(nullptr);
    }
    void StartToMenu(bool openQuestsTab = true) {
        // The old game is destroyed while its statics still stand, then the statics are reset, and
        // only then is the test's clock installed, so that the reset cannot undo it before the new
        // game is built.
        game.reset();
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        // The first start in a test uses seed 21 and a restart 22, so a value that survives a
        // restart is not just the same random draw repeated.
        game = std::make_unique<testsupport::HeadlessGame>(store, ++seed);
        game->Start();
        ASSERT_TRUE(game->RunUntilState(GAME_STATE::MAIN_MENU, 3000));
        // The home tab opens with the menu; the quests tab is a tap away once the screen is uncovered.
        testsupport::OpenQuestsTab(*game, openQuestsTab);
        // A fatal assertion in a helper only leaves that helper, so the failure is checked here;
        // callers wrap StartToMenu in ASSERT_NO_FATAL_FAILURE for the same reason.
        if (HasFatalFailure()) return;
        // Fetched anew on each start, since the board of the previous game is gone after a
        // restart.
        board = QuestsOverview::instance;
        ASSERT_NE(board, nullptr);
    }
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(game->runner().Tap(*button)) << button->gameObject().name();
        // Gives windows and lists time to react. A test that must look at the very next frame taps
        // through the runner instead.
        game->RunFrames(60);
    }
    std::vector<ScrollViewSlot*> ListedSlots() const {
        std::vector<ScrollViewSlot*> listed;
        // The scroll view can hold slots that are not on show, so only those active in the
        // hierarchy count as listed.
        for (ScrollViewSlot* slot : board->QuestsScrollView->InventorySlots)
            if (slot->gameObject().activeInHierarchy()) listed.push_back(slot);
        return listed;
    }
    static int ActiveQuests() { return SideQuestsManager::NumberOfActiveQuests(); }

    std::unique_ptr<testsupport::HeadlessGame> game;
    QuestsOverview* board = nullptr;
    std::uint64_t seed = 20;
};

TEST_F(QuestsFlowTest, TheBoardListsTheStoredQuestsAndTheAcceptedOneStartsAsItsQuestLocation) {
    // Slots 2 and 4 are filled and 1 and 3 left empty, so a label taken from the row number would
    // read "Quest 1" and fail below.
    testsupport::StoreQuest(store, 2, 2, 30, 12, 9, 7);  // gems
    testsupport::StoreQuest(store, 4, 1, 30, 5, 6, 1);   // gold
    StoreRefreshTime(300);
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    ASSERT_EQ(ActiveQuests(), 2) << "no quest is due yet";

    Tap(QuestsAndCardsMenu::instance->QuestsOverviewButton);
    ASSERT_TRUE(board->IsShown());
    const std::vector<ScrollViewSlot*> listed = ListedSlots();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->Text1->text, "Quest 2") << "the slot's place, not the row's";
    EXPECT_EQ(listed[1]->Text1->text, "Quest 4");
    auto* row = listed[0]->gameObject().GetComponent<ScrollViewSlotExtension_quest>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->RewardCurrencyText->text, "12");
    EXPECT_TRUE(row->RewardCurrencyImage->enabled());
    EXPECT_EQ(row->RewardReputationText->text, "9");
    // Slots are numbered from 1 and the vector from 0, so slot 2 is QuestParameters[1].
    Location_BM* story = Globals::GameStats->QuestParameters[1].GetLocation();
    ASSERT_NE(story, nullptr);
    const std::string area = story->Area->LocalisedName();
    // The area name must have replaced the {0} placeholder in the localized description; finding
    // the name alone would not show that the placeholder is gone.
    EXPECT_NE(row->QuestDesc->text.find(area), std::string::npos) << row->QuestDesc->text;
    EXPECT_EQ(row->QuestDesc->text.find("{0}"), std::string::npos);
    EXPECT_FALSE(board->PlayQuestButton->interactable) << "nothing is selected yet";

    Tap(listed[0]->Button1);
    // The selection is a pointer into GameStats, not a copy, and the level started below carries
    // the same pointer as actualQuest.
    EXPECT_EQ(board->selectedQuest, &Globals::GameStats->QuestParameters[1]);
    EXPECT_TRUE(board->PlayQuestButton->interactable);
    // Playing needs both a selected quest and an open gate. Closing and reopening the gate without
    // a new tap shows that the selection survives it.
    board->SetCanPlayStatus(false);
    EXPECT_FALSE(board->PlayQuestButton->interactable) << "the play gate holds the party back";
    board->SetCanPlayStatus(true);
    EXPECT_TRUE(board->PlayQuestButton->interactable);

    Tap(board->PlayQuestButton);
    Location_BM* gems = Globals_BM::Config_quests->Location_gems;
    EXPECT_EQ(board->LocationToPlay(), gems);
    // The 12 gems shown in the row become the content of the quest location's first-play chest.
    EXPECT_EQ(gems->ChestsFirstPlay.ChestBasic->ProcessedItems.front().Quantity, 12);
    EXPECT_EQ(gems->Area, story->Area) << "fought in the scenery of the quest's story location";
    EXPECT_EQ(gems->EnemyWavesDefinition, story->EnemyWavesDefinition);
    EXPECT_FLOAT_EQ(gems->EnemiesInWaveQuest(), 3.0f) << "2 enemies a wave are raised to 3";
    EXPECT_FLOAT_EQ(gems->WavesQuest(), 2.0f);
    EXPECT_FLOAT_EQ(gems->EnemyStatsQuest(), 0.5f);
    ASSERT_TRUE(game->RunUntilState(GAME_STATE::GAME_ON, 3000));
    EXPECT_EQ(Globals_BM::ActualLocation(), gems);
    EXPECT_EQ(Globals_BM::actualQuest, &Globals::GameStats->QuestParameters[1]);
    EXPECT_EQ(Globals_BM::actualGameMode, GAME_MODE::QUEST);
}

TEST_F(QuestsFlowTest, AQuestWithoutAStoryLocationKeepsTheQuestLocationsSceneryAndWaves) {
    StoreRefreshTime(300);
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    Location_BM* gold = Globals_BM::Config_quests->Location_gold;
    // The location's own area and waves are remembered before the call, because
    // PrepareQuestLocation changes this shared object in place.
    Area* area = gold->Area;
    EnemyWavesDefinition* waves = gold->EnemyWavesDefinition;
    ASSERT_NE(area, nullptr);
    ASSERT_NE(waves, nullptr);
    QuestParameters quest;
    quest.QuestType = 1;
    // Index 0 means that the quest has no story location, so there is no scenery or wave
    // definition to borrow.
    quest.LocationIndex = 0;
    quest.RewardQuantity = 6;
    quest.Waves = 3;
    quest.MinEnemiesInWave = 4;
    quest.MaxEnemiesInWave = 5;
    EXPECT_EQ(QuestsOverview::PrepareQuestLocation(quest), gold);
    EXPECT_EQ(gold->Area, area);
    EXPECT_EQ(gold->EnemyWavesDefinition, waves);
    EXPECT_FLOAT_EQ(gold->WavesQuest(), 3.0f) << "the quest's own numbers still apply";
    // The lower bound of 4 is used as it is, being already above the minimum of 3 that raised the
    // 2 in the test before.
    EXPECT_FLOAT_EQ(gold->EnemiesInWaveQuest(), 4.0f);
    EXPECT_EQ(gold->ChestsFirstPlay.ChestBasic->ProcessedItems.front().Quantity, 6);
}

// The fight itself is the story's business: once the quest's first wave is out, the test
// settles the level as won, and what a won quest pays is counted.
TEST_F(QuestsFlowTest, TheAutopilotSummonsClaimsTheChestAndTakesAQuestWhoseReputationComesOnce) {
    testsupport::StoreQuest(store, 1, 1, 30, 5, 9, 3);
    StoreRefreshTime(500);
    store.SetInt(LoadSaveTools::ElementKey("Currencies", 2), 500);
    store.SetInt("ReputationPoints", 30);
    store.SetInt("ReputationNeededForChest", 25);
    // This local game hides the fixture's member, which stays empty here; the autopilot drives the
    // whole run, so StartToMenu is not used.
    testsupport::HeadlessGame game(store, 31);
    int questLocationsStarted = 0;
    bool settled = false;
    Autopilot::Observer observer;
    observer.locationStart = [&](long long, int) {
        if (Globals_BM::actualGameMode == GAME_MODE::QUEST) ++questLocationsStarted;
    };
    observer.waveStart = [&](long long, int, int) {
        // Later waves and story levels are ignored, so FinishLevel is called once at most.
        if (settled || Globals_BM::actualGameMode != GAME_MODE::QUEST) return;
        settled = true;
        engine::GameObject* controller = game.runner().engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find(
            "GameController");
        controller->GetComponent<LevelManager_BM>()->FinishLevel(true);
    };
    Autopilot pilot(game.runner(), 1, observer);
    game.Start();
    pilot.Run(60 * 60 * 8);
    EXPECT_EQ(questLocationsStarted, 1);
    ASSERT_EQ(pilot.locationsWon(), 1);
    const GameStats& stats = *Globals::GameStats;
    int cards = 0;
    // Which cards are drawn is left to chance, so the held numbers are summed over all kinds.
    for (int held : stats.NPIItems) cards += held;
    EXPECT_EQ(cards, 10) << "ten cards summoned through the buttons";
    EXPECT_EQ(stats.BoostCardsCollected, 10);
    EXPECT_EQ(stats.ReputationPoints, 5 + 9) << "the chest spent 25 of 30, the won quest gave 9";
    EXPECT_FALSE(stats.QuestParameters[0].Active) << "a won quest leaves its slot";
    // The default of -1 tells a stored 0 from a missing key: the slot must have been saved as
    // empty, not just cleared in memory.
    EXPECT_EQ(LoadSaveTools::LoadInt("Quest_active_001", -1), 0);
    EXPECT_EQ(LoadSaveTools::LoadInt("ReputationPoints", -1), 14);
    EXPECT_EQ(SideQuestsManager::NumberOfActiveQuests(), 0) << "back in the menu the quest is not offered again";
}

TEST_F(QuestsFlowTest, TheRefreshFillsEmptySlotsOnTheWallClock) {
    testsupport::StoreQuest(store, 1, 1, 30, 5, 9, 3);
    testsupport::StoreQuest(store, 2, 3, 30, 1, 7, 4);
    StoreRefreshTime(-59);
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    EXPECT_EQ(ActiveQuests(), 3) << "59 s past the due time: one quest";
    // Slots 1 and 2 are taken, so the new quest lands in the first empty one, slot 3, at index 2.
    const QuestParameters& fresh = Globals::GameStats->QuestParameters[2];
    EXPECT_TRUE(fresh.Active);
    EXPECT_EQ(fresh.LocationIndex, 30);
    const double due = Globals::GameStats->QuestRefreshTime.SecondsSince(DateTime::Now());
    // The next due time counts from the missed one, not from now: 600 s between quests less the 59
    // s already passed leaves 541.
    EXPECT_NEAR(due, 541.0, 1.0);

    Tap(QuestsAndCardsMenu::instance->QuestsOverviewButton);
    ASSERT_EQ(ListedSlots().size(), 3u);
    game->RunFrames(60);
    // 541 s is 9 minutes and 1 second, so the counter's text starts with "09".
    EXPECT_EQ(board->QuestsResetCounter->ResetTimeCounter->text.substr(0, 2), "09") << board->QuestsResetCounter->ResetTimeCounter->text;

    // One second more than the 541 left, so exactly one further quest falls due and the following
    // one is still almost ten minutes away.
    clock.Advance(std::chrono::seconds(542));
    game->RunFrames(90);  // the counter looks twice a second
    EXPECT_EQ(ActiveQuests(), 4);
    EXPECT_EQ(ListedSlots().size(), 4u) << "the open board lists the new quest";
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    EXPECT_EQ(ActiveQuests(), 4) << "the new quest is stored";
}

TEST_F(QuestsFlowTest, TheReputationChestPaysOnceWhateverIsTappedOrRestartedBetween) {
    StoreRefreshTime(500);
    store.SetInt("ReputationPoints", 30);
    store.SetInt("ReputationNeededForChest", 25);
    ASSERT_NO_FATAL_FAILURE(StartToMenu(false));  // the chest stands on the home tab
    ReputationReward* chest = QuestsAndCardsMenu::instance->ReputationReward;
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->ChestOpenTop->enabled()) << "the chest stands open once the points reach the threshold";
    // A copy, not a reference, because the claim changes the vector in place.
    const std::vector<int> before = Globals::GameStats->Currencies;
    // Tapped through the runner, as the fixture's Tap would run 60 frames and miss the state right
    // after the claim.
    ASSERT_TRUE(game->runner().Tap(*chest->ChestButton));
    game->RunFrames(1);
    EXPECT_FALSE(chest->ChestButton->interactable) << "the button is taken away during the claim";
    // The result is ignored, since the button may refuse the tap; what matters is that nothing
    // more is paid.
    game->runner().Tap(*chest->ChestButton);
    chest->RewardTapped();  // a second tap however it comes
    game->RunFrames(1);
    const std::vector<int> paid = Globals::GameStats->Currencies;
    ASSERT_EQ(paid.size(), before.size());
    // The ranges also rule out a double payment: two claims would give at least 12 of the first
    // currency and 18 of the second, above the limits of 11 and 15.
    EXPECT_GE(paid[0] - before[0], 6);
    EXPECT_LE(paid[0] - before[0], 11);
    EXPECT_GE(paid[1] - before[1], 9);
    EXPECT_LE(paid[1] - before[1], 15);

    // A restart in the middle of the flights keeps exactly what was paid, and the points spent.
    ASSERT_NO_FATAL_FAILURE(StartToMenu(false));  // the chest stands on the home tab
    EXPECT_EQ(Globals::GameStats->Currencies, paid);
    // 30 points less the 25 the chest cost; the spending was stored together with the reward.
    EXPECT_EQ(Globals::GameStats->ReputationPoints, 5);
    chest = QuestsAndCardsMenu::instance->ReputationReward;
    EXPECT_TRUE(chest->ChestClosed->enabled());
    // Calls the handler directly, past the button, so that the points check itself has to refuse
    // the claim.
    chest->RewardTapped();
    game->RunFrames(120);
    EXPECT_EQ(Globals::GameStats->Currencies, paid) << "5 points open no chest";
}

}  // namespace
