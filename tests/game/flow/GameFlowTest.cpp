/*
 * Drives a game manager through first start, main menu, play and return inside a small hand-built
 * scene, and checks the events it raises and the globals it leaves behind. Listeners write event
 * names into `raised` and toast texts into `messages`, so the order of what happened is compared
 * as plain lists. A test calls a manager method, checks what it did at once, then runs frames for
 * the delayed part. Much of the state is static, so it is reset before and after each test, and
 * tests that loop over a table set the fields they depend on again for each row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Ads/AdsManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Managers/GameDelayer.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/NewAreaInfo.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// A game manager in a scene of its own, with a story of three locations in two areas.
class GameFlowTest : public ::testing::Test {
protected:
    // The order of the steps matters. Statics are cleared before anything is installed in them,
    // the store is in place before the stats load, the collections are filled before Globals
    // receives them, and the scene comes last so that its manager wakes to a complete setup.
    void SetUp() override {
        testsupport::ResetAllStatics();
        GlobalParameters::ResetForTests();
        GameAssets::Reset();
        LoadSaveTools::SetStore(&store);
        assets = &GameAssets::Create();
        GlobalParameters::Initialize(*assets->basic->Calculations);  // the balance the formulas read
        auto& r = engine::AssetRegistry::Instance();
        areaOne = r.Create<Area_BM>("Area1");
        areaOne->Index = 1;
        // Area one never asks for a notice and area two does, so a notice in these tests can come
        // only from reaching location 3.
        areaOne->ShowNewAreaInfo = false;
        areaTwo = r.Create<Area_BM>("Area2");
        areaTwo->Index = 2;
        areaTwo->ShowNewAreaInfo = true;
        story = r.Create<IndexedItemCollection>("Story");
        // The tests keep this collection's progress in element 0 of FinishedLocations and
        // FinishedSublocations1, although its own index is 1.
        story->Index = 1;
        // A fixed list of four waves: four waves whatever the location's number.
        fourWaves = r.Create<EnemyWavesDefinition>("FourWaves");
        fourWaves->WavesDeailsList.assign(4, EnemiesWaveDetails{});
        for (int i = 1; i <= 3; ++i) {
            auto* loc = r.Create<Location_BM>("Location" + std::to_string(i));
            loc->Index = i;
            loc->LocalisedKey = "Location_" + std::to_string(i);
            loc->EnemyWavesDefinition = fourWaves;
            // Locations 1 and 2 share area one and location 3 is alone in area two, so the step
            // from 2 to 3 is the one that crosses a border.
            loc->Area = i < 3 ? static_cast<Area*>(areaOne) : areaTwo;
            // The link goes both ways: the location knows its collection here, and the collection
            // lists the location on the next line, in index order. Location n therefore sits at
            // position n - 1.
            loc->SetCollection(story);
            story->Collection.push_back(loc);
            locations.push_back(loc);
        }
        assets->collections->LocationsCollections = {story};
        Globals::Initialize(nullptr, nullptr, assets->basic, assets->collections, assets->events, assets->audio,
                            assets->inGameTime, assets->uiTime, nullptr);
        GameStats& stats = Globals::GameStatsOrCreate();
        stats.LoadAll();
        // Set after LoadAll, so these values win over whatever the load left. Each list has one
        // element, for the one story collection, and 0 means that nothing in it is finished.
        stats.FinishedLocations = {0};
        stats.FinishedSublocations1 = {0};
        // Naming std::pair on the first entry fixes the element type as two C strings; the bare
        // braces after it could not be deduced alone. The location keys must match the
        // LocalisedKey values built above, or the expected names would not appear in the messages.
        for (const auto& [key, text] : {std::pair{"Entering", "Entering"}, {"Location_1", "Reedbank"},
                                        {"Location_2", "Mossway"}, {"Location_3", "Old Quarry"}})
            LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, key, text);

        // The component pointers of the fixture are filled inside this callback, so they stay null
        // until the scene has been loaded further down.
        engine.scenes().Register(0, "flow", [this](engine::Scene& s) {
            auto* faderObject = s.CreateObject("fader");
            fader = faderObject->AddComponent<Fader>();
            fader->Canvas = faderObject->AddComponent<engine::Canvas>();
            fader->FadedImage = faderObject->AddComponent<engine::Image>();
            // Starts as opaque black, a covered screen, so that an uncover has something to do.
            fader->FadedImage->color = engine::Color(0, 0, 0, 1);
            auto* controller = s.CreateObject("controller");
            delayer = controller->AddComponent<GameDelayer>();
            manager = controller->AddComponent<GameManager_BM>();
            newArea = controller->AddComponent<NewAreaInfo>();
            ads = controller->AddComponent<AdsManager>();
            manager->AllScreenFader = fader;
            manager->GameDelayer = delayer;
            manager->NewAreaInfo = newArea;
            manager->MainMenuInitEvent = assets->mainMenuInit;
            manager->MainMenuShowEvent = assets->mainMenuShow;
            manager->NewGameInitEvent = assets->newGameInit;
            manager->NewGameStartEvent = assets->newGameStart;
        });
        engine.scenes().LoadScene(0);
        // No frame runs during SetUp, so the requested load is carried out by hand here. The tests
        // can then use the manager from their first line.
        engine.scenes().ProcessPending();

        // The listeners are added after the load, so anything raised while the scene was coming up
        // is not recorded.
        messageListener.AddListener([this](const std::string& text, ProcessedIndexedItem*) { messages.push_back(text); });
        assets->events->GlobalMessageEvent->RegisterListener(&messageListener);
        for (auto* channel : {assets->mainMenuInit, assets->mainMenuShow, assets->newGameInit, assets->newGameStart}) {
            // Each listener is held by pointer because the channel is given its address. The
            // vector may move its elements as it grows, but the listeners themselves stay where
            // they are.
            auto& listener = stateListeners.emplace_back(std::make_unique<GameStateResponseList>());
            // The channel is captured by value, so each listener records the name of its own
            // channel and one list shows the order across the four.
            listener->AddListener([this, channel](GAME_STATE) { raised.push_back(channel->name()); });
            channel->RegisterListener(listener.get());
        }
    }
    // Runs before the fixture's members are destroyed, while the store and engine that static code
    // was given are still alive.
    void TearDown() override {
        GameAssets::Reset();
        testsupport::ResetAllStatics();
    }

    void Frames(int n) { engine.RunFrames(n); }

    // Declared before the engine and so destroyed after it: the engine's objects can still reach
    // the store while they shut down.
    engine::MemoryPreferences store;
    engine::Engine engine;
    GameAssets* assets = nullptr;
    Area_BM* areaOne = nullptr;
    Area_BM* areaTwo = nullptr;
    IndexedItemCollection* story = nullptr;
    std::vector<Location_BM*> locations;
    EnemyWavesDefinition* fourWaves = nullptr;
    Fader* fader = nullptr;
    GameDelayer* delayer = nullptr;
    GameManager_BM* manager = nullptr;
    NewAreaInfo* newArea = nullptr;
    AdsManager* ads = nullptr;
    GlobalMessageResponseList messageListener;
    std::vector<std::unique_ptr<GameStateResponseList>> stateListeners;
    std::vector<std::string> messages;
    std::vector<std::string> raised;
};

using Names = std::vector<std::string>;

// InitFinished does the bookkeeping and raises the init event at once, while the start event waits
// for a delay counted in game time. The test stops that time to prove which clock the delay
// follows.
TEST_F(GameFlowTest, TheFirstStartEntersTheFirstLocationAfterATenthOfInGameTime) {
    // Flushes are counted from here, so any made during SetUp do not matter.
    const int flushesBefore = store.FlushCount();
    manager->InitFinished();
    // The fallback is 1, so reading 0 proves that the key was really written.
    EXPECT_EQ(store.GetInt("FirstGameStart", 1), 0);
    EXPECT_FALSE(store.GetString("DateOfFirstGameStart", "").empty());
    EXPECT_EQ(store.FlushCount(), flushesBefore + 1) << "one flush, after the date";
    EXPECT_EQ(raised, (Names{"NewGameInitEvent"}));
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::GAME_ON);

    // A pause holds the delay; in-game time releases it.
    Globals::InGameTime->SetTimeCoef(0);
    Frames(30);
    EXPECT_EQ(raised, (Names{"NewGameInitEvent"})) << "the party has not set off yet";
    Globals::InGameTime->SetTimeCoef(1);
    // At sixty frames a second a tenth of a second is six frames, so eight leave two to spare.
    Frames(8);
    EXPECT_EQ(raised, (Names{"NewGameInitEvent", "NewGameStartEvent"}));
    EXPECT_EQ(Globals_BM::ActualLocation(), locations[0]);
    EXPECT_EQ(Globals_BM::wavesTotal, 4);
    EXPECT_TRUE(fader->enabled()) << "the screen uncovers";
    EXPECT_FALSE(fader->fadeIn);
}

TEST_F(GameFlowTest, ABetaBuildShowsItsWindowInsteadOfEnteringTheStory) {
    Globals::BetaVersion = true;
    manager->InitFinished();
    EXPECT_TRUE(manager->betaVersionInfoShown);
    EXPECT_TRUE(raised.empty());
    // The fallback and the expected value are both 1: the beta branch has not stored the 0 that a
    // real first start writes.
    EXPECT_EQ(store.GetInt("FirstGameStart", 1), 1) << "the first start is still to come";
    // Long enough for the uncover to end. The fader has to be idle before the next call, or a
    // disabled fader afterwards would prove nothing.
    Frames(120);
    EXPECT_FALSE(fader->FadedImage->enabled()) << "uncovered";
    manager->FirstGameStartAfterDelay();
    EXPECT_FALSE(fader->enabled()) << "the later first-start step leaves the screen alone";
}

// With location 1 finished the next one is 2, which is locations[1]. The menu opens in two steps:
// its init event comes at once and its show event only after the screen has uncovered.
TEST_F(GameFlowTest, LaterStartsOpenTheMainMenuOnTheNextStoryLocation) {
    Globals::GameStats->FirstGameStart = false;
    Globals::GameStats->FinishedLocations = {1};
    manager->InitFinished();
    EXPECT_EQ(raised, (Names{"MainMenuInitEvent"}));
    EXPECT_EQ(Globals_BM::ActualLocation(), locations[1]);
    Frames(60);  // the uncover, then the menu shows
    EXPECT_EQ(raised, (Names{"MainMenuInitEvent", "MainMenuShowEvent"}));
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::MAIN_MENU);
}

// Two rules meet here. A story location whose index is not above the finished one is a replay and
// doubles its waves, 4 to 8. Otherwise the finished sublocations plus one give the current part:
// with three parts, 0 finished reads 1/3 and 2 finished reads 3/3.
TEST_F(GameFlowTest, PlayLocationSetsWavesSublocationsAndTheEnteringMessage) {
    struct Case {
        const char* what;
        int finishedStory;    // FinishedLocations[0]
        int finishedSubs;     // FinishedSublocations1[0]
        int locationIndex;    // the story's 1 has one sublocation; 90 has round(90 / 45 + 1) = 3
        bool quest;
        bool testMode;
        int expectedWaves;
        bool expectedReplay;
        // True only while more parts remain after this one, so it is false for 3/3 and for a
        // location with a single part.
        bool expectedSublocation;
        const char* expectedMessage;
    };
    const Case cases[] = {
        {"replay of a finished location doubles its waves", 2, 0, 1, false, false, 8, true, false,
         "Entering <color=#090>Reedbank</color>"},
        {"first of three sublocations", 0, 0, 90, false, false, 4, false, true, "Entering Reedbank   <size=13>(1/3)</size>"},
        {"the last sublocation finishes the location", 0, 2, 90, false, false, 4, false, false,
         "Entering Reedbank   <size=13>(3/3)</size>"},
        {"a quest is never a replay", 2, 0, 1, true, false, 4, false, false, "Entering Reedbank   <size=13>(1/1)</size>"},
        {"test mode plays one wave and one sublocation", 0, 0, 90, false, true, 1, false, false,
         "Entering Reedbank   <size=13>(1/1)</size>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        raised.clear();
        Globals::GameStats->FinishedLocations = {c.finishedStory};
        Globals::GameStats->FinishedSublocations1 = {c.finishedSubs};
        // Changes the index on the same location object. Its text key stays as it was, so the
        // message says Reedbank even for index 90.
        locations[0]->Index = c.locationIndex;
        Globals_BM::actualQuest = c.quest ? reinterpret_cast<QuestParameters*>(this) : nullptr;
        Globals::TestMode = c.testMode;

        manager->PlayLocation(locations[0]);
        EXPECT_EQ(Globals_BM::actualGameMode, c.quest ? GAME_MODE::QUEST : GAME_MODE::MAIN_STORY);
        EXPECT_EQ(Globals_BM::ActualLocation(), locations[0]);
        EXPECT_EQ(Globals_BM::wavesTotal, c.expectedWaves);
        EXPECT_EQ(Globals_BM::ReplayingLocation, c.expectedReplay);
        EXPECT_EQ(Globals_BM::PlayingSublocation, c.expectedSublocation);
        EXPECT_EQ(messages, (Names{c.expectedMessage}));
        // Just the init event so far, since the start event waits until the screen is covered.
        EXPECT_EQ(raised, (Names{"NewGameInitEvent"}));
        Frames(60);  // covered, then the level starts and the screen uncovers
        EXPECT_EQ(raised, (Names{"NewGameInitEvent", "NewGameStartEvent"}));
    }
}

// The rows share one border crossing, from area one to area two, and differ only in the replay
// flag and the game mode, so those two alone decide whether the notice appears.
TEST_F(GameFlowTest, ReachingANewAreaShowsItsNoticeOnlyAfterAFirstStoryFinish) {
    struct Case {
        const char* what;
        bool replaying;
        GAME_MODE mode;
        bool expectNotice;
    };
    const Case cases[] = {
        {"first finish in the story", false, GAME_MODE::MAIN_STORY, true},
        {"a replay", true, GAME_MODE::MAIN_STORY, false},
        {"a quest", false, GAME_MODE::QUEST, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        raised.clear();
        // The fixture lives through the whole loop. Without this the area shown in the first row
        // would still be there when the later rows expect null.
        newArea->ShownArea = nullptr;
        Globals_BM::SetActualLocation(locations[1]);  // area one, just finished
        Globals::GameStats->FinishedLocations = {2};  // so the next is location 3, in area two
        Globals_BM::ReplayingLocation = c.replaying;
        Globals_BM::actualGameMode = c.mode;
        // The return begins from a finished level, as it does after play; the previous row left
        // the game in another state.
        Globals::ActualGameState = GAME_STATE::LEVEL_FINISHED;

        manager->ReturnToMenuInit();
        Frames(120);  // cover, then the menu init and the uncover
        if (c.expectNotice) {
            EXPECT_EQ(newArea->ShownArea, areaTwo);
            EXPECT_EQ(raised, (Names{"MainMenuInitEvent"})) << "the menu waits for the notice to close";
        } else {
            EXPECT_EQ(newArea->ShownArea, nullptr);
            EXPECT_EQ(raised, (Names{"MainMenuInitEvent", "MainMenuShowEvent"}));
        }
    }
}

// With an interval of 3 the count goes 1, 2 and then stays at 2: from the third return on an
// advert is tried instead of counted, and as none is ready the count is not reset.
TEST_F(GameFlowTest, TheInterstitialGateCountsReturnsOnlyPastLocationTwentyFive) {
    GlobalParameters::InterstitialAdsInterval = 3;
    struct Case {
        int finishedStory;
        int interval;
        std::vector<int> countAfterEachReturn;
    };
    const Case cases[] = {
        {26, 3, {1, 2, 2, 2}},  // counts to interval - 1, then tries an advert each time (none is ready)
        {25, 3, {0, 0}},        // not past location 25
        {30, 0, {0, 0}},        // adverts switched off
    };
    for (const auto& c : cases) {
        GlobalParameters::InterstitialAdsInterval = c.interval;
        ads->Interstitial.interstitialRequestCount = 0;
        Globals::GameStats->FinishedLocations = {c.finishedStory};
        // The length of the expected list also sets how many returns are made.
        for (std::size_t i = 0; i < c.countAfterEachReturn.size(); ++i) {
            raised.clear();
            manager->ShowMainMenuInitWithInterstitial();
            EXPECT_EQ(ads->Interstitial.interstitialRequestCount, c.countAfterEachReturn[i]) << "return " << i;
            EXPECT_EQ(raised, (Names{"MainMenuInitEvent"})) << "the way to the menu is never blocked";
            // Lets this return's fade and menu steps finish before the next one begins.
            Frames(60);
        }
    }
}

TEST_F(GameFlowTest, TheDelayerHoldsOnePendingStep) {
    std::vector<std::string> ran;
    // Both steps ask for the same delay, so without the replacement both would have run within the
    // ten frames.
    delayer->Go(0.1f, [&] { ran.push_back("first"); });
    delayer->Go(0.1f, [&] { ran.push_back("second"); });
    Frames(10);
    EXPECT_EQ(ran, (Names{"second"})) << "a later Go replaces the pending step";
    EXPECT_FALSE(delayer->enabled());

    delayer->Stop(true);
    EXPECT_EQ(ran, (Names{"second", "second"})) << "Stop(true) runs the kept step even after it ran";

    // A step that schedules the next one keeps it scheduled.
    int chained = 0;
    // A named std::function, because the lambda has to refer to itself by reference to schedule
    // itself again.
    std::function<void()> step = [&] {
        // Go is called while the delayer is still running this step. Were the delayer to switch
        // itself off after the call, the new step would be lost and the count would stop at 1.
        if (++chained < 3) delayer->Go(0, step);
    };
    delayer->Go(0, step);
    Frames(10);
    EXPECT_EQ(chained, 3);

    ran.clear();
    delayer->Go(0.05f, [&] { ran.push_back("dropped"); });
    // Drops the pending step without running it, unlike Stop(true) above.
    delayer->ReturnToMenu();
    Frames(10);
    EXPECT_TRUE(ran.empty());
}

TEST_F(GameFlowTest, ZeroDurationRunsOnTheNextFrame) {
    int runs = 0;
    delayer->Go(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
