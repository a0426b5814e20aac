/*
 * Runs a level manager and its game delayer through whole levels and checks the order and timing
 * of what they raise and what a finish saves. SetUp builds the scene, loads the stats and connects
 * the channels, some to the manager and others to a recorder that appends a name to `log`. A test
 * sets its globals, calls Start, then raises the channels that units and encounters would raise
 * and steps frames until an expected name appears. Parameterised suites repeat such runs with the
 * same events at other moments or in another order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/BoolEvent.h"
#include "Scripts/SharedAssets/Events/FloatCallbackEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Managers/GameDelayer.h"
#include "Scripts_BM/Managers/LevelManager_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/LevelVictoryEffects.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameAssets.h"
#include "game/Scripts_BM/Managers/OneLocationStoryFixture.h"
#include "support/StaticsReset.h"

namespace {

using Names = std::vector<std::string>;

// Records the result titles the level asks for.
class RecordingVictoryEffects : public LevelVictoryEffects {
public:
    // Has to be set before the first Show, which uses it unchecked. SetUp points it at the
    // fixture's log, so titles and channel names share one sequence.
    std::vector<std::string>* log = nullptr;
    void Show(bool victory) override { log->push_back(victory ? "Victory" : "Defeat"); }
};

// Counts reviews instead of doing them, so the unlock test can tell whether a finish asked for
// one.
class RecordingSideQuests : public SideQuestsManager {
public:
    int reviews = 0;
    void ReviewQuests() override { ++reviews; }
};

// A level manager with the game delayer in a scene of its own, wired as the main scene wires
// them; the test plays the units, the party and the encounters by raising their channels.
// Location 4 of a one-chain story, with an opening, a middle and a closing encounter.
class LevelManager_BMTest : public OneLocationStoryFixture {
protected:
    // The order matters: encounters and configs first, then the scene, then the saved stats, then
    // the level's globals, and the listeners last.
    void SetUp() override {
        // The base comes first because it provides the assets and the location that the next lines
        // fill in.
        OneLocationStoryFixture::SetUp();
        auto& r = engine::AssetRegistry::Instance();
        opening = r.Create<Encounter_BM>("TestOpening");
        middle = r.Create<Encounter_BM>("TestMiddle");
        closing = r.Create<Encounter_BM>("TestClosing");
        defaultClosing = r.Create<Encounter_BM>("TestDefaultClosing");
        sublocationClosing = r.Create<Encounter_BM>("TestSublocationClosing");
        location->EncounterStartGame = opening;
        location->EncounterMidGame = middle;
        location->EncounterEndGame = closing;
        a->encounters->DefaultEncounterEndGame = defaultClosing;
        a->encounters->SublocationEncounterEndGame = sublocationClosing;
        // The config globals are set before the scene is loaded, so that they are there when its
        // components are built.
        Globals::Initialize(nullptr, nullptr, a->basic, a->collections, a->events, a->audio, a->inGameTime,
                            a->uiTime, nullptr);
        Globals_BM::Config_encounters_BM = a->encounters;
        Globals_BM::Config_enemies_BM = a->enemies;

        // The builder runs when the scene is loaded further down, so the component pointers it
        // sets are null until then.
        engine.scenes().Register(0, "level", [this](engine::Scene& s) {
            auto* controller = s.CreateObject("controller");
            delayer = controller->AddComponent<GameDelayer>();
            level = controller->AddComponent<LevelManager_BM>();
            effects = controller->AddComponent<RecordingVictoryEffects>();
            effects->log = &log;
            sideQuests = controller->AddComponent<RecordingSideQuests>();
            // Factory numbers start at 1, matching the saved keys FactoriesLevels_001 to _003 that
            // the unlock test reads.
            for (int i = 1; i <= 3; ++i) {
                auto* factory = s.CreateObject("factory" + std::to_string(i))->AddComponent<Factory_BM>();
                factory->Index = i;
                Globals_BM::Factories.push_back(factory);
            }
            level->LevelVictoryEffects = effects;
            level->ShowEncounterEvent = a->showEncounter;
            level->InitEncounterEvent = a->initEncounter;
            level->BuildEncounterEvent = a->buildEncounter;
            level->ContinueGameStart = a->continueGameStart;
            level->SpawnEnemiesStart = a->spawnEnemiesStart;
            level->ShowInGameMenu = a->showInGameMenu;
            level->GameDelayEvent = a->gameDelay;
            level->LevelFinishedInit = a->levelFinishedInit;
            level->LevelFinishedStart = a->levelFinishedStart;
            level->LevelFinishedShow = a->levelFinishedShow;
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();

        GameStats& stats = Globals::GameStatsOrCreate();
        stats.LoadAll();
        Globals_BM::SetActualLocation(location);
        // Three waves and a single sublocation are the defaults; a test that needs others
        // overwrites them before Start.
        Globals_BM::wavesTotal = 3;
        Globals_BM::actualLocationSublocations = 1;

        // The level asks for its in-game delay through a channel. Without this listener the
        // callback would never be run and the next wave would not come.
        Listen(a->gameDelay, [this](float d, const GeneralCallback& c) { delayer->Go(d, c); });
        Listen(a->newGameStart, [this](GAME_STATE s) { level->NewGameStart(s); });
        Listen(a->continueGameInit, [this](GAME_STATE s) { level->ContinueGameInit(s); });
        // The delayer and the level each hear of the return to the menu: one holds the pending
        // in-game delay, the other its own routines, and both have to stop.
        Listen(a->returnToMenu, [this] { delayer->ReturnToMenu(); });
        Listen(a->returnToMenu, [this] { level->ReturnToMenu(); });
        Listen(a->allEnemiesDied, [this] { level->AllEnemiesDied(); });
        Listen(a->allEnemiesFinishedMoving, [this] { level->AllEnemiesFinishedMoving(); });
        Listen(a->allPlayersDied, [this] { level->AllPlayersDied(); });
        Listen(a->allPlayersFinishedMoving, [this] { level->AllPlayersFinishedMoving(); });
        // The recorders are added after the manager's own listeners. The capture makes a copy of
        // each name, because the listener outlives the loop's variables.
        for (auto [channel, name] : {std::pair{a->showEncounter, "ShowEncounter"},
                                     std::pair{a->continueGameStart, "ContinueGameStart"},
                                     std::pair{a->spawnEnemiesStart, "Wave"},
                                     std::pair{a->showInGameMenu, "ShowInGameMenu"}})
            Listen(channel, [this, name = std::string(name)] { Note(name); });
        for (auto [channel, name] : {std::pair{a->levelFinishedInit, "LevelFinishedInit"},
                                     std::pair{a->levelFinishedStart, "LevelFinishedStart"}})
            Listen(channel, [this, name = std::string(name)](GAME_STATE) { Note(name); });
        for (auto [channel, name] :
             {std::pair{a->buildEncounter, "Build"}, std::pair{a->initEncounter, "Init"}})
            Listen(channel, [this, name = std::string(name)](Encounter* e, ENCOUNTER_PHASE_BM, bool) {
                // The encounter's name is part of the entry, so a test can tell which encounter
                // was built or started and not just that one was.
                Note(name + " " + (e ? e->name() : std::string("none")));
            });
        Listen(a->levelFinishedShow, [this](bool success) { Note(success ? "Loot won" : "Loot lost"); });
        // Stores the signed total of a reward: a quantity of 5 with a multiplier of 2 is kept as
        // 10, or as -10 when it is consumed.
        Listen(a->events->ItemRewardEvent, [this](ProcessedIndexedItem* item, int multiplier, bool consumed) {
            rewards.push_back({item->IndexedItem, item->Quantity * multiplier * (consumed ? -1 : 1)});
        });
    }

    void Note(const std::string& name) {
        log.push_back(name);
    }

    // Steps until `name` is noted (again); the frames that took, or -1 past `limit`.
    long long RunUntil(const std::string& name, int limit = 1200) {
        // Only a new entry ends the wait. A name noted earlier, even by a Raise just before this
        // call, belongs to the starting count, so steps that follow at once have to be checked in
        // the log instead.
        const auto seen = std::count(log.begin(), log.end(), name);
        const long long start = engine.frameCount();
        for (int i = 0; i < limit; ++i) {
            engine.Step();
            if (std::count(log.begin(), log.end(), name) > seen) return engine.frameCount() - start;
        }
        return -1;
    }
    // The heroes reach the encounter, it is shown and it ends.
    void PlayEncounter() {
        // A failed assertion leaves this helper but not the calling test, which runs on and may
        // report more failures after it.
        ASSERT_EQ(Globals::ActualGameState, GAME_STATE::ENCOUNTER);
        a->allPlayersFinishedMoving->Raise();
        // The entry is expected right after the raise with no frame stepped, so the encounter is
        // shown within the heroes' arrival itself.
        ASSERT_EQ(log.back(), "ShowEncounter");
        a->continueGameInit->Raise();
    }
    // The state is set before the raise, and the level starts during it, so wave counts, flags and
    // encounters must be in place before this call.
    void Start() {
        Globals::ActualGameState = GAME_STATE::GAME_ON;
        a->newGameStart->Raise();
    }
    // Copies the entries from position `from` on; it must not exceed the log's size.
    Names Since(std::size_t from) const { return Names(log.begin() + static_cast<long>(from), log.end()); }

    Encounter_BM* opening = nullptr;
    Encounter_BM* middle = nullptr;
    Encounter_BM* closing = nullptr;
    Encounter_BM* defaultClosing = nullptr;
    Encounter_BM* sublocationClosing = nullptr;
    GameDelayer* delayer = nullptr;
    LevelManager_BM* level = nullptr;
    RecordingVictoryEffects* effects = nullptr;
    RecordingSideQuests* sideQuests = nullptr;
    // The order of entries is what most tests compare, so any new recorder adds to the sequences
    // they expect.
    Names log;
    std::vector<std::pair<IndexedItem*, int>> rewards;
};

// A frame count near `seconds` at 60 frames a second (each step lands a frame or two late).
void ExpectAbout(long long frames, double seconds) {
    // For 0.15 s this accepts about 9 to 13 frames. A wait that ran out gives -1 and fails here,
    // so callers need no check of their own.
    EXPECT_GE(frames, static_cast<long long>(seconds * 60)) << seconds << " s";
    EXPECT_LE(frames, static_cast<long long>(seconds * 60) + 4) << seconds << " s";
}

// The reference run for the other tests: three waves with an encounter before the first, after the
// second and after the last, with the duration of each step.
TEST_F(LevelManager_BMTest, AFirstPlayRunsEveryStepAndSavesTheFinishedLocation) {
    Start();
    EXPECT_EQ(Globals_BM::waveActual, 0);
    ExpectAbout(RunUntil("Init TestOpening"), 1.1);  // 0.1 s, then 1 s before the encounter
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::ENCOUNTER);
    PlayEncounter();
    ExpectAbout(RunUntil("Wave"), 0.15);

    a->allEnemiesDied->Raise();  // wave 1 of 3
    // From one wave to the next pass a 0.15 s check, a 1 s wait and a 1.9 s in-game delay: 3.05 s,
    // about 183 frames.
    ExpectAbout(RunUntil("Wave"), 0.15 + 1 + 1.9);
    a->allEnemiesDied->Raise();  // wave 2 is the middle one
    // An encounter takes the place of the 1.9 s delay and starts 1 s after the wait, so this step
    // is 2.15 s.
    ExpectAbout(RunUntil("Init TestMiddle"), 0.15 + 1 + 1);
    PlayEncounter();
    // After an encounter the next wave comes within the short 0.15 s step, without the 1.9 s
    // delay.
    ExpectAbout(RunUntil("Wave"), 0.15);
    EXPECT_EQ(Globals_BM::waveActual, 3);
    // Clearing waves saves nothing; the location is written with the victory after the last one.
    EXPECT_EQ(store.GetInt("FinishedLocations_001", 0), 0);

    a->allEnemiesDied->Raise();  // the last wave
    ExpectAbout(RunUntil("LevelFinishedInit"), 0.15);
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::LEVEL_FINISHED);
    ExpectAbout(RunUntil("Victory"), 1);
    EXPECT_EQ(store.GetInt("FinishedLocations_001", 0), 4);
    // The fallback of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("FinishedSublocations_001", -1), 0);
    EXPECT_TRUE(Globals_BM::actualLocationFirstFinish);
    ExpectAbout(RunUntil("Init TestClosing"), 1);
    PlayEncounter();  // the chest is opened, the encounter ends
    ExpectAbout(RunUntil("Loot won"), 0.5);

    // The same hand-back has two outcomes: after the opening and middle encounters the game
    // continues, while after the closing one the level finish starts.
    EXPECT_EQ(log, (Names{"Build TestOpening", "Init TestOpening", "ShowEncounter", "ContinueGameStart", "Wave",
                          "Wave", "Build TestMiddle", "Init TestMiddle", "ShowEncounter", "ContinueGameStart", "Wave",
                          "LevelFinishedInit", "Victory", "Build TestClosing", "Init TestClosing", "ShowEncounter",
                          "LevelFinishedStart", "Loot won"}));
    EXPECT_EQ(level->RunningRoutines(), 0);
}

// In a replay the opening and middle encounters are built but not started, so no "Init" or
// "ShowEncounter" follows them. The closing encounter runs in full.
TEST_F(LevelManager_BMTest, AReplayPassesItsEncountersAsSceneryAndStillClosesWithOne) {
    Globals::GameStats->FinishedLocations = {4};
    Globals_BM::ReplayingLocation = true;
    Globals_BM::wavesTotal = 2 * 2;  // a replay plays its waves twice
    Start();
    // Without an encounter to walk to, the first wave comes after the 0.1 s start and the 1.9 s
    // delay, 2 s in all.
    ExpectAbout(RunUntil("Wave"), 0.1 + 1.9);
    EXPECT_EQ(Since(0), (Names{"Build TestOpening", "ShowInGameMenu", "Wave"}));
    EXPECT_NE(Globals::ActualGameState, GAME_STATE::ENCOUNTER) << "nobody walks to a replay's scenery";
    // Each of the three gaps takes the same 3.05 s, also the one after wave 2 of 4 where the
    // middle scenery is built: scenery costs no time.
    for (int wave = 1; wave < 4; ++wave) {
        a->allEnemiesDied->Raise();
        ExpectAbout(RunUntil("Wave"), 0.15 + 1 + 1.9);
    }
    a->allEnemiesDied->Raise();
    RunUntil("Init TestClosing");
    PlayEncounter();
    RunUntil("Loot won");
    EXPECT_EQ(log, (Names{"Build TestOpening", "ShowInGameMenu", "Wave", "Wave", "Build TestMiddle", "Wave", "Wave",
                          "LevelFinishedInit", "Victory", "Build TestClosing", "Init TestClosing", "ShowEncounter",
                          "LevelFinishedStart", "Loot won"}));
    EXPECT_FALSE(Globals_BM::actualLocationFirstFinish);
    EXPECT_EQ(store.GetInt("FinishedLocations_001", -1), -1) << "a replay writes no progress";
}

// A sublocation that is not the last one raises its own count, here from 1 to 2 of 3, and leaves
// the location unfinished. Unlike a replay it does not even build the opening and middle
// encounters.
TEST_F(LevelManager_BMTest, ASublocationRaisesItsCountOnlyAndClosesWithTheSublocationEncounter) {
    location->Index = a->encounters->Inventory;  // would unlock the inventory on a whole finish
    Globals::GameStats->FinishedSublocations1 = {1};
    Globals_BM::PlayingSublocation = true;
    Globals_BM::actualLocationSublocations = 3;
    Globals_BM::wavesTotal = 2;
    Start();
    ExpectAbout(RunUntil("Wave"), 0.1 + 1.9);  // the opening encounter was the first run's
    a->allEnemiesDied->Raise();
    ExpectAbout(RunUntil("Wave"), 0.15 + 1 + 1.9);  // and so was the middle one
    a->allEnemiesDied->Raise();
    RunUntil("Init TestSublocationClosing");
    EXPECT_EQ(log, (Names{"ShowInGameMenu", "Wave", "Wave", "LevelFinishedInit", "Victory",
                          "Build TestSublocationClosing", "Init TestSublocationClosing"}));
    EXPECT_EQ(store.GetInt("FinishedSublocations_001", 0), 2);
    EXPECT_EQ(store.GetInt("FinishedLocations_001", -1), -1);
    EXPECT_FALSE(Globals_BM::actualLocationFirstFinish);
    EXPECT_EQ(store.GetInt("InventoryLevel", 0), 0) << "a sublocation unlocks nothing";
}

// The count stands at 2 of 3 and no sublocation flag is set, so this is the closing run: it saves
// the location as finished and sets the count back to 0.
TEST_F(LevelManager_BMTest, TheLastSublocationFinishesTheLocationAndResetsTheCount) {
    Globals::GameStats->FinishedSublocations1 = {2};
    Globals_BM::actualLocationSublocations = 3;
    level->SaveLocationFinishedInfo();
    EXPECT_EQ(store.GetInt("FinishedLocations_001", 0), 4);
    EXPECT_EQ(store.GetInt("FinishedSublocations_001", -1), 0);
}

// A quest writes neither story key, so both still give the fallback of -1. Its own result is saved
// when the level is finished as won.
TEST_F(LevelManager_BMTest, AQuestLocationLeavesTheStoryAsItIsAndEndsTheWonQuest) {
    location->Index = 0;
    QuestParameters quest;
    quest.Index = 2;
    quest.Active = true;
    Globals_BM::actualGameMode = GAME_MODE::QUEST;
    Globals_BM::actualQuest = &quest;
    level->SaveLocationFinishedInfo();
    EXPECT_EQ(store.GetInt("FinishedLocations_001", -1), -1);
    EXPECT_EQ(store.GetInt("FinishedSublocations_001", -1), -1);
    EXPECT_FALSE(Globals_BM::actualLocationFirstFinish);

    level->FinishLevel(true);
    EXPECT_FALSE(quest.Active);
    // The fallback is 1, so the 0 has to come from a saved value and not from a missing key.
    EXPECT_EQ(store.GetInt(quest.PrefsKeyActive(), 1), 0);
    ExpectAbout(RunUntil("Loot won"), 0.5);
}

// Heroes falling alone, or in the same frame as the last enemies: a defeat either way.
class DefeatTest : public LevelManager_BMTest, public ::testing::WithParamInterface<bool> {};

// A defeat skips the closing encounter and runs on fixed waits: 0.15 s to the check, 1.5 s to the
// title, 2.5 s to the finish and 0.5 s to the loot window, 4.65 s in all.
TEST_P(DefeatTest, AFallenPartyEndsTheLevelAsADefeat) {
    location->EncounterStartGame = nullptr;
    Globals_BM::wavesTotal = 1;  // the one wave is the last: a victory would be possible
    Start();
    RunUntil("Wave");
    // No frame passes between the two raises, so with true both sides are down before the 0.15 s
    // check looks at them.
    if (GetParam()) a->allEnemiesDied->Raise();
    a->allPlayersDied->Raise();
    ExpectAbout(RunUntil("LevelFinishedInit"), 0.15);
    ExpectAbout(RunUntil("Defeat"), 1.5);
    ExpectAbout(RunUntil("LevelFinishedStart"), 2.5);
    ExpectAbout(RunUntil("Loot lost"), 0.5);
    EXPECT_EQ(log, (Names{"ShowInGameMenu", "Wave", "LevelFinishedInit", "Defeat", "LevelFinishedStart", "Loot lost"}));
    EXPECT_EQ(store.GetInt("FinishedLocations_001", -1), -1);
}

INSTANTIATE_TEST_SUITE_P(PartyAloneOrBothSides, DefeatTest, ::testing::Bool());

// When the heroes fall after wave 1 of 3 is cleared: 0.15 s check, 1 s wait, then 1.9 s of
// in-game delay before wave 2.
class LateFallTest : public LevelManager_BMTest, public ::testing::WithParamInterface<int> {};

TEST_P(LateFallTest, APartyThatFallsBeforeTheLevelIsWonAlwaysLoses) {
    location->EncounterStartGame = nullptr;
    Start();
    RunUntil("Wave");
    a->allEnemiesDied->Raise();
    // At 60 frames a second, 3 frames (0.05 s) fall inside the check, 30 (0.5 s) inside the wait,
    // and 120 (2 s) after the first 1.15 s, while the next wave is pending.
    engine.RunFrames(GetParam());
    a->allPlayersDied->Raise();
    EXPECT_GT(RunUntil("Loot lost"), 0);
    // Ten more seconds would bring out a pending wave that the defeat failed to cancel.
    engine.RunFrames(600);
    EXPECT_EQ(log, (Names{"ShowInGameMenu", "Wave", "LevelFinishedInit", "Defeat", "LevelFinishedStart", "Loot lost"}));
}

INSTANTIATE_TEST_SUITE_P(BeforeTheCheckInTheWaitOrWithTheNextWavePending, LateFallTest,
                         ::testing::Values(3, 30, 120));

// The party falls after the middle encounter has started but before the heroes reach it. The
// defeat has to hold even when the arrival and the encounter's end are reported afterwards.
TEST_F(LevelManager_BMTest, APartyThatFallsOnTheWayToAnEncounterLoses) {
    location->EncounterStartGame = nullptr;
    Start();
    RunUntil("Wave");
    a->allEnemiesDied->Raise();
    RunUntil("Wave");
    a->allEnemiesDied->Raise();
    RunUntil("Init TestMiddle");
    a->allPlayersDied->Raise();
    EXPECT_GT(RunUntil("Loot lost"), 0);
    a->allPlayersFinishedMoving->Raise();
    a->continueGameInit->Raise();  // the encounter cannot bring the level back
    engine.RunFrames(600);
    // The two waves are those from before the fall; a third would mean that the encounter had
    // resumed the level.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wave"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Victory"), 0);
}

// LevelFinishedInit is the dividing point. A party that falls before it, even in the same frame as
// the last enemies, loses; once it is raised the result stands and the closing encounter still
// plays.
TEST_F(LevelManager_BMTest, APartyThatFallsAfterTheLastWaveIsWonKeepsTheVictory) {
    location->EncounterStartGame = nullptr;
    Globals_BM::wavesTotal = 1;
    Start();
    RunUntil("Wave");
    a->allEnemiesDied->Raise();
    RunUntil("LevelFinishedInit");
    a->allPlayersDied->Raise();
    RunUntil("Init TestClosing");
    PlayEncounter();
    RunUntil("Loot won");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Defeat"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "LevelFinishedInit"), 1);
}

struct WaveEndCase {
    const char* what;
    // The wave's end is reported twice, and each flag picks the channel of one report: true for
    // enemies that finished moving, false for enemies that died.
    bool firstIsWalkOut, secondIsWalkOut;
    int framesBetween;
};

class WaveEndTest : public LevelManager_BMTest, public ::testing::WithParamInterface<WaveEndCase> {};

// Plays two waves, each ended by two reports. If both counted, waves would be skipped or the
// finish would run twice, which shows in the wave number, the log and the saved count.
TEST_P(WaveEndTest, AWaveEndsOnceWhateverReportsItsEnd) {
    const WaveEndCase& c = GetParam();
    GameEvent* first = c.firstIsWalkOut ? a->allEnemiesFinishedMoving : a->allEnemiesDied;
    GameEvent* second = c.secondIsWalkOut ? a->allEnemiesFinishedMoving : a->allEnemiesDied;
    location->EncounterStartGame = nullptr;
    location->EncounterMidGame = nullptr;
    // The run is played as a sublocation because its saved count goes up by 1 for each finish:
    // from 0, a doubled finish would save 2 instead of 1.
    Globals::GameStats->FinishedSublocations1 = {0};
    Globals_BM::PlayingSublocation = true;
    Globals_BM::actualLocationSublocations = 3;
    Globals_BM::wavesTotal = 2;
    Start();
    RunUntil("Wave");
    for (int wave = 1; wave <= 2; ++wave) {
        first->Raise();
        // With 0 or 5 frames the second report arrives before the 0.15 s check, which takes about
        // 9 frames; with 20 it arrives after the check, during the 1 s wait.
        engine.RunFrames(c.framesBetween);
        second->Raise();
        // The second wave is the last, so there is no further one to wait for.
        if (wave == 1) {
            EXPECT_GT(RunUntil("Wave"), 0);
        }
    }
    engine.RunFrames(600);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wave"), 2);
    EXPECT_EQ(Globals_BM::waveActual, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Victory"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Init TestSublocationClosing"), 1);
    EXPECT_EQ(store.GetInt("FinishedSublocations_001", 0), 1) << "one run, one sublocation";
}

// The last argument names each case after its `what` text. Test names must be unique and made of
// letters and digits, so these texts hold no spaces.
INSTANTIATE_TEST_SUITE_P(Reports, WaveEndTest,
                         ::testing::Values(WaveEndCase{"TwoDeathsInOneFrame", false, false, 0},
                                           WaveEndCase{"ACatchThenALateDeath", false, false, 20},
                                           WaveEndCase{"AWalkOutThenADeath", true, false, 5},
                                           WaveEndCase{"ADeathThenAWalkOut", false, true, 5}),
                         [](const auto& info) { return std::string(info.param.what); });

// A level of no waves plays one; a level without any closing encounter finishes after its
// last wave instead of counting on.
class EndlessLevelTest : public LevelManager_BMTest, public ::testing::WithParamInterface<int> {};

// The parameter is the number of waves and also picks the case: 0 keeps the closing encounters, 2
// removes them.
TEST_P(EndlessLevelTest, ALevelWithoutWavesOrClosingEncounterStillEnds) {
    const int waves = GetParam();
    const bool closingEncounters = waves == 0;
    location->EncounterStartGame = nullptr;
    location->EncounterMidGame = nullptr;
    // The location's own closing encounter and the default one are both removed, since either
    // could still close the level.
    if (!closingEncounters) {
        location->EncounterEndGame = nullptr;
        a->encounters->DefaultEncounterEndGame = nullptr;
    }
    Globals_BM::wavesTotal = waves;
    Start();
    // Clears each wave as it comes and stops when 400 frames bring no other, well beyond the usual
    // gap of about 183. The limit of 5 ends the loop for a level that keeps counting on.
    for (int wave = 0; wave < 5 && RunUntil("Wave", 400) > 0; ++wave) a->allEnemiesDied->Raise();
    if (closingEncounters) {
        RunUntil("Init TestClosing");
        PlayEncounter();
    }
    engine.RunFrames(300);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Loot won"), 1);
    // A count of 0 is played as 1, and 2 stays 2.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wave"), std::max(waves, 1));
    EXPECT_EQ(store.GetInt("FinishedLocations_001", 0), 4);
}

INSTANTIATE_TEST_SUITE_P(NoWavesOrNoClosingEncounter, EndlessLevelTest, ::testing::Values(0, 2));

struct ReturnCase {
    const char* what;
    bool defeat;         // leave during a defeat, else after wave 1 of 3 is cleared
    const char* after;   // with a defeat: the step noted last
    int frames;          // frames after the clear or after that step
};

class ReturnToMenuTest : public LevelManager_BMTest, public ::testing::WithParamInterface<ReturnCase> {};

// Leaves a level at four moments, then raises the channels that units and encounters may still
// raise behind the menu. None of it may add to the log.
TEST_P(ReturnToMenuTest, NothingOfALevelRunsOnAfterTheReturnToTheMenu) {
    const ReturnCase& c = GetParam();
    location->EncounterStartGame = nullptr;
    Start();
    RunUntil("Wave");
    if (c.defeat) {
        a->allPlayersDied->Raise();
        RunUntil(c.after);
    } else {
        a->allEnemiesDied->Raise();
    }
    // After a cleared wave, 30 frames land in the 1 s wait and 90 (1.5 s) in the delay before the
    // next wave. In a defeat, 30 frames land in the 1.5 s before the title and 10 in the 0.5 s
    // before the loot window.
    engine.RunFrames(c.frames);
    // Taken just before the return, so that entries of the level up to here do not count.
    const std::size_t noted = log.size();
    a->returnToMenu->Raise();
    Globals::ActualGameState = GAME_STATE::MAIN_MENU;
    a->allEnemiesDied->Raise();  // the last units finish dying behind the menu
    a->allPlayersDied->Raise();
    a->continueGameInit->Raise();
    engine.RunFrames(900);
    EXPECT_EQ(Since(noted), Names{}) << "nothing of the level after the return";
    EXPECT_EQ(level->RunningRoutines(), 0);
    // The delayer has to be off as well, or a delay it still held could start the next wave behind
    // the menu.
    EXPECT_FALSE(delayer->enabled());
}

INSTANTIATE_TEST_SUITE_P(Moments, ReturnToMenuTest,
                         ::testing::Values(ReturnCase{"InAClearedWavesWait", false, "", 30},
                                           ReturnCase{"WithTheNextWavePending", false, "", 90},
                                           ReturnCase{"InTheDefeatsWaits", true, "LevelFinishedInit", 30},
                                           ReturnCase{"BeforeTheLootWindow", true, "LevelFinishedStart", 10}),
                         [](const auto& info) { return std::string(info.param.what); });

struct UnlockCase {
    const char* what;
    // A pointer to the config's field and not its value: the table is made before a fixture has
    // loaded the config, so the location's index is read inside the test.
    int Config_encounters_BM::*gate;
    Names keys;  // set to 1
};

class UnlockTest : public LevelManager_BMTest, public ::testing::WithParamInterface<UnlockCase> {};

// Finishes the location that a gate names and compares every unlock key, so a key saved at the
// wrong location fails as much as a missing one.
TEST_P(UnlockTest, AFinishedLocationSavesTheUnlocksItGates) {
    const UnlockCase& c = GetParam();
    const Config_encounters_BM& gates = *a->encounters;
    GameStats& stats = *Globals::GameStats;
    // The second hero is at 0, still locked, so that the finish has something to unlock.
    stats.PlayersLevels = {1, 0};  // hero 1 plays from the start
    ASSERT_EQ(stats.FactoriesLevels.size(), 3u);
    const char* allKeys[] = {"PlayersLevels_002", "FactoriesLevels_001", "FactoriesLevels_002", "FactoriesLevels_003",
                             "InventoryLevel", "BoostCardsSummoningLevel", "MapLevel", "ReplenishLevel", "ShopLevel",
                             "SideQuestsLevel"};
    const int index = gates.*c.gate;
    location->Index = index;
    level->SaveLocationFinishedInfo();
    for (const char* key : allKeys) {
        const bool expected = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
        EXPECT_EQ(store.GetInt(key, 0), expected ? 1 : 0) << key;
    }
    // Gates are compared by location index and not by case name, so gates set to the same location
    // are all expected to open together.
    EXPECT_EQ(sideQuests->reviews, index == gates.Side_quests ? 1 : 0);
    // Opening the boost cards also pays out enough gems for ten summons, as one reward; the other
    // locations pay nothing.
    if (index == gates.BoostCards) {
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].first, static_cast<IndexedItem*>(a->basic->BoostGemsCurrency));
        EXPECT_EQ(rewards[0].second, GlobalParameters::BoostCardSummonRequired10x);
    } else {
        EXPECT_TRUE(rewards.empty());
    }
}

// The last case takes a location whose finish writes none of the listed keys, so it fails if an
// unlock is saved regardless of the location.
INSTANTIATE_TEST_SUITE_P(
    Gates, UnlockTest,
    ::testing::Values(UnlockCase{"SecondHero", &Config_encounters_BM::Player_index_2, {"PlayersLevels_002"}},
                      UnlockCase{"Factory1", &Config_encounters_BM::Factory_1, {"FactoriesLevels_001"}},
                      UnlockCase{"Factory2", &Config_encounters_BM::Factory_2, {"FactoriesLevels_002"}},
                      UnlockCase{"Factory3", &Config_encounters_BM::Factory_3, {"FactoriesLevels_003"}},
                      UnlockCase{"InventoryAndBoostCards", &Config_encounters_BM::Inventory,
                                 {"InventoryLevel", "BoostCardsSummoningLevel"}},
                      UnlockCase{"Shop", &Config_encounters_BM::Shop, {"ShopLevel"}},
                      UnlockCase{"MapAndReplenish", &Config_encounters_BM::Map, {"MapLevel", "ReplenishLevel"}},
                      UnlockCase{"SideQuests", &Config_encounters_BM::Side_quests, {"SideQuestsLevel"}},
                      UnlockCase{"NothingHere", &Config_encounters_BM::Airship_index_1, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// Saves the same location twice, first as a first play and then as a replay. The second save has
// to add neither a reward nor a write.
TEST_F(LevelManager_BMTest, AReplayOfAnUnlockingLocationChangesNothingMore) {
    location->Index = a->encounters->BoostCards;
    level->SaveLocationFinishedInfo();
    ASSERT_EQ(rewards.size(), 1u);
    // Read after the first save, so that the comparison covers the replay alone.
    const int flushes = store.FlushCount();
    Globals_BM::ReplayingLocation = true;
    level->SaveLocationFinishedInfo();
    EXPECT_EQ(rewards.size(), 1u) << "the boost gems come once";
    EXPECT_EQ(store.FlushCount(), flushes) << "nothing left to save";
}

}  // namespace
