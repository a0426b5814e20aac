// The cheat panel in the running game: its opening button cannot be tapped until the tuning
// file allows cheats; once allowed, only six quick taps open the panel.

#include <gtest/gtest.h>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "Scripts_BM/UI/CHEATS.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "support/WholeGameTest.h"

namespace {

// Every helper looks its object up by name in the Main scene of a running game. Tests that need
// prepared progress fill the store through StoreAt before the HeadlessGame is built on it, then
// reach the panel through Opened.
class CheatsPanelTest : public testsupport::WholeGameTest {
protected:
    // Gives null when the Main scene is not loaded or has no CheatsPanel object, so the game must
    // have been started and the result checked before use.
    CHEATS* Panel(testsupport::HeadlessGame& game) {
        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        engine::GameObject* object = main ? main->Find("CheatsPanel") : nullptr;
        return object ? object->GetComponent<CHEATS>() : nullptr;
    }
    // Returns how many taps landed, not how many were tried: a button out of reach gives 0. Three
    // frames separate the taps, so six taps span 18 frames, far fewer than the 150 frames the
    // first test waits for the counting window to close.
    int Taps(testsupport::HeadlessGame& game, CHEATS& cheats, int n) {
        int landed = 0;
        for (int i = 0; i < n; ++i) {
            landed += game.runner().Tap(*cheats.CheatsButton);
            game.RunFrames(3);
        }
        return landed;
    }
    // The panel opened by six quick taps once the tuning file allowed cheats.
    CHEATS* Opened(testsupport::HeadlessGame& game) {
        // Null means that some step failed: the menu was not reached within 1500 frames, the panel
        // was not found, or the six taps did not open it. Callers assert on the result before they
        // touch the panel.
        game.Start();
        if (!game.RunUntilState(GAME_STATE::MAIN_MENU, 1500)) return nullptr;
        CHEATS* cheats = Panel(game);
        if (!cheats) return nullptr;
        // The flag has to be set before the hook runs. The first test shows that running the hook
        // with the flag false leaves the button out of reach.
        Globals::CheatsAllowedOnServer = true;
        cheats->ServerParametersLoaded();
        Taps(game, *cheats, 6);
        return cheats->IsShown() ? cheats : nullptr;
    }
    bool TapNamed(testsupport::HeadlessGame& game, const char* name) {
        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        engine::GameObject* object = main ? main->Find(name) : nullptr;
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        // A name that is not found, or an object without a Button, gives false without a tap. The
        // frames below run in either case, so a landed tap has time to take effect before the
        // caller looks.
        const bool landed = button && game.runner().Tap(*button);
        game.RunFrames(3);
        return landed;
    }
    // The default of -1 tells a key that was never written from a stored zero. Element numbers in
    // the keys start at 1, so the first currency is number 1.
    int Stored(const char* key, int number) { return store.GetInt(LoadSaveTools::ElementKey(key, number), -1); }
    // A store past the first locations, with two heroes.
    void StoreAt(int finishedLocation) {
        // These values must be in the store before the game starts. With them the start leads to
        // the main menu, which Opened waits for, while the first test, which does not call
        // StoreAt, waits for GAME_ON.
        store.SetInt("IntroShown", 1);
        store.SetInt("FirstGameStart", 0);
        store.SetInt("TutorialEnabled", 0);
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), finishedLocation);
        // Starts at 1 so that a reset to 0 can be seen when the finished location moves.
        store.SetInt(LoadSaveTools::ElementKey("FinishedSublocations", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 2), 1);
        // Different attributes on different heroes, so the raise is checked for more than one hero
        // and one attribute: 4 becomes 5 and 7 becomes 8.
        store.SetInt(LoadSaveTools::ElementKey("PlayersSTRENGTH", 1), 4);
        store.SetInt(LoadSaveTools::ElementKey("PlayersCONSTITUTION", 2), 7);
        store.SetInt(LoadSaveTools::ElementKey("Currencies", 1), 5);
    }
};

TEST_F(CheatsPanelTest, TheButtonStaysOutOfReachUntilAllowedThenSixQuickTapsOpenThePanel) {
    testsupport::HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 1500));
    CHEATS* cheats = Panel(game);
    ASSERT_NE(cheats, nullptr);
    // Eight taps are more than the six that open the panel, so a count of 0 shows that the button
    // could not be reached, not that there were too few taps.
    EXPECT_EQ(Taps(game, *cheats, 8), 0) << "no tuning file allowed cheats";
    EXPECT_FALSE(cheats->IsShown());

    // A file that does not allow them keeps the button away even after its hook runs.
    Globals::CheatsAllowedOnServer = false;
    cheats->ServerParametersLoaded();
    EXPECT_EQ(Taps(game, *cheats, 6), 0);

    Globals::CheatsAllowedOnServer = true;
    cheats->ServerParametersLoaded();
    EXPECT_EQ(Taps(game, *cheats, 5), 5);
    EXPECT_FALSE(cheats->IsShown()) << "five taps are not enough";
    game.RunFrames(150);  // the two-second window closes and the count starts over
    // If the first five taps still counted, the very first of these would be the sixth and open
    // the panel. It stays closed, so the count did start over.
    EXPECT_EQ(Taps(game, *cheats, 5), 5);
    EXPECT_FALSE(cheats->IsShown());
    // This tap comes three frames after the previous five, so it makes six within one window.
    EXPECT_EQ(Taps(game, *cheats, 1), 1);
    EXPECT_TRUE(cheats->IsShown()) << "the sixth tap within the window";
}

TEST_F(CheatsPanelTest, ThePanelsButtonsGrantRaiseUnlockAndSwitchTheTestMode) {
    StoreAt(24);
    testsupport::HeadlessGame game(store);
    CHEATS* cheats = Opened(game);
    ASSERT_NE(cheats, nullptr);
    EXPECT_EQ(cheats->LastFinishedLocationText->text, "24");

    ASSERT_TRUE(TapNamed(game, "CheatCurrencies"));
    EXPECT_EQ(Stored("Currencies", 1), 15) << "10 gold, credited in the menu at once";
    // The key may not be in the store yet, in which case Stored gives -1. The check below takes
    // that as zero: -1 must become 10, and a stored 3 would have to become 13.
    const int honey = Stored("ResourceValuables", 10);
    ASSERT_TRUE(TapNamed(game, "CheatResources"));
    EXPECT_EQ(Stored("ResourceValuables", 10), (honey < 0 ? 0 : honey) + 10);

    ASSERT_TRUE(TapNamed(game, "PlayersStatsIncrease"));
    EXPECT_EQ(Stored("PlayersSTRENGTH", 1), 5);
    EXPECT_EQ(Stored("PlayersCONSTITUTION", 2), 8);

    ASSERT_TRUE(TapNamed(game, "UnlockAllEquipment"));
    const Config_collections* c = Globals::Config_collections;
    ASSERT_NE(c, nullptr);
    // A null list is walked as an empty one, and items that are not equipment are skipped by the
    // cast. Level 1 is the least that counts as unlocked here.
    for (const IndexedItemCollection* list : c->PlayersEquipmentLists())
        for (const IndexedItem* item : list ? list->Collection : std::vector<IndexedItem*>{})
            if (const auto* equipment = dynamic_cast<const EquipmentDefinition*>(item)) {
                EXPECT_GE(equipment->Level(), 1) << equipment->name();
            }
    ASSERT_TRUE(TapNamed(game, "UnlockAllAbilities"));
    for (const IndexedItem* item : c->ArtefactsCollection->Collection)
        if (const auto* artefact = dynamic_cast<const Artefact*>(item)) {
            EXPECT_TRUE(artefact->Unlocked()) << artefact->name();
        }

    // The toggle is tapped twice, so both directions are checked, and the global flag and the
    // indicator must change together each time.
    EXPECT_FALSE(Globals::TestMode);
    ASSERT_TRUE(TapNamed(game, "TestModeToggle"));
    EXPECT_TRUE(Globals::TestMode);
    EXPECT_TRUE(cheats->TestModeIndicator->activeSelf());
    ASSERT_TRUE(TapNamed(game, "TestModeToggle"));
    EXPECT_FALSE(Globals::TestMode);
    EXPECT_FALSE(cheats->TestModeIndicator->activeSelf());
}

TEST_F(CheatsPanelTest, TheFinishedLocationMovesWithinTheStoryOnly) {
    struct Case {
        int finished;       // the stored last finished story location
        const char* button;
        int expected;       // the stored value after the tap
        int sublocations;   // the stored finished sublocations after the tap
    };
    // With 24 finished, a step back stores 23 and clears the sublocations from 1 to 0. A refused
    // step, such as back from 1, must leave both stored values as they were, so the sublocations
    // stay at 1.
    const Case cases[] = {
        {24, "LocationBack", 23, 0},
        {24, "LocationForward", 25, 0},
        {1, "LocationBack", 1, 1},     // nothing before the first location
        {32, "LocationForward", 32, 1},  // nothing after the last
        {0, "LocationForward", 0, 1},  // no finished location: neither way
    };
    for (const Case& k : cases) {
        // Each case runs a whole new game in the same process. The game of the previous case is
        // already destroyed when its loop body ends, so the statics can be reset and the store
        // emptied before the next progress is written.
        testsupport::ResetAllStatics();
        store.DeleteAll();
        StoreAt(k.finished);
        testsupport::HeadlessGame game(store);
        CHEATS* cheats = Opened(game);
        ASSERT_NE(cheats, nullptr) << k.finished;
        ASSERT_TRUE(TapNamed(game, k.button));
        EXPECT_EQ(Stored("FinishedLocations", 1), k.expected) << k.finished << " " << k.button;
        EXPECT_EQ(Stored("FinishedSublocations", 1), k.sublocations) << k.finished << " " << k.button;
        EXPECT_EQ(cheats->LastFinishedLocationText->text, std::to_string(k.expected));
    }
}

// The tutorials' marks: each sequence the game knows is marked as not shown; no other mark moves.
TEST(CheatsTutorialsTest, ClearingTakesBackTheMarkOfEverySequenceAndSavesTheArray) {
    testsupport::ResetAllStatics();
    engine::MemoryPreferences store;
    // Only the store, the stats and the sequences are needed here, so no game is started. The
    // stats are loaded after the marks are written and the sequences registered.
    LoadSaveTools::SetStore(&store);
    for (int number = 1; number <= 3; ++number)
        store.SetInt(LoadSaveTools::ElementKey("TutorialSequencesFinished", number), 1);
    TutorialSequence first, second, third;
    first.Index = 1;
    second.Index = 2;
    third.Index = 3;
    Globals_BM::TutorialSequences = {&first, &second, &third};
    GameStats stats;
    stats.LoadAll();
    Globals::GameStats = &stats;
    ASSERT_EQ(stats.TutorialSequencesFinished, (std::vector<int>{1, 1, 1}));
    // Sequence 2 is no longer known and one entry is null. Clearing must skip the null and go by
    // each Index, not by the place in this list: the third sequence stands second here, yet mark 3
    // is cleared and mark 2 stays at 1.
    Globals_BM::TutorialSequences = {&first, &third, nullptr};  // the ones the game knows now
    CHEATS cheats;
    cheats.ClearTutorials();
    EXPECT_EQ(stats.TutorialSequencesFinished, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("TutorialSequencesFinished", 1), -1), 0);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("TutorialSequencesFinished", 2), -1), 1);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("TutorialSequencesFinished", 3), -1), 0);
    // The globals point at locals of this test, so the reset is made while those objects still
    // exist.
    testsupport::ResetAllStatics();
}

}  // namespace
