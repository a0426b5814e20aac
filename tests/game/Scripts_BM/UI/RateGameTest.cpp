/*
 * Checks when the prompt to rate the game is offered and which page it opens. The first test links
 * three locations into a story, moves the last finished one through it and then marks the game as
 * rated. The second reads the store page from the settings, from a value set by hand and from a
 * malformed file. Opened addresses are recorded instead of followed, and both tests work on static
 * state, so they reset it around their work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/RateGame.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

namespace {

TEST(RateGameTest, OfferedAfterTheChosenLocationUntilThePlayerHasRated) {
    testsupport::ResetAllStatics();
    engine::MemoryPreferences store;
    LoadSaveTools::SetStore(&store);
    Location_BM locations[3];
    IndexedItemCollection story;
    for (int i = 0; i < 3; ++i) {
        locations[i].Index = i + 1;
        // The prompt's location is also a member of this story, which Globals reaches through the
        // collections below.
        story.Collection.push_back(&locations[i]);
    }
    Config_collections collections;
    collections.LocationsCollections = {&story};
    Globals::Config_collections = &collections;
    GameStats& stats = Globals::GameStatsOrCreate();
    stats.LoadAll();

    RateGame prompt;
    prompt.ShowAfterLocation = &locations[1];
    struct Case {
        int lastFinished;
        bool offered;
    };
    // The prompt waits for location 2 and is offered when that is the last one finished. Having
    // gone on to 3 no longer counts, and 0 matches no location.
    for (const Case c : std::vector<Case>{{0, false}, {1, false}, {2, true}, {3, false}}) {
        SCOPED_TRACE(c.lastFinished);
        stats.FinishedLocations = {c.lastFinished};
        EXPECT_EQ(prompt.CanBeShown(), c.offered);
    }
    // The loop ended on 3, where the prompt is not offered anyway. Going back to 2 means that the
    // refusal after SaveRated can come from the rating alone.
    stats.FinishedLocations = {2};
    prompt.StorePage = "https://store.example/brindlemoor";
    prompt.RateMe();
    EXPECT_EQ(engine::UrlOpener::Recording().opened, std::vector<std::string>{"https://store.example/brindlemoor"});

    prompt.SaveRated();
    EXPECT_FALSE(prompt.CanBeShown());
    EXPECT_EQ(store.GetInt("Rated", 0), 1);
    testsupport::ResetAllStatics();
}

TEST(RateGameTest, TheStorePageIsASetting) {
    testsupport::ResetAllStatics();
    const std::string configured = RateGame::ReadStorePage(RateGame::kStoreSettings);
    EXPECT_TRUE(engine::UrlOpener::IsWebAddress(configured)) << configured;
    // The prompt opens the configured address; one set on it is kept.
    RateGame prompt;
    prompt.Initialize();
    prompt.RateMe();
    RateGame custom;
    custom.StorePage = "https://other.example/";
    // Initialize takes the configured page when none is set, so an address given beforehand stays.
    custom.Initialize();
    custom.RateMe();
    EXPECT_EQ(engine::UrlOpener::Recording().opened, (std::vector<std::string>{configured, "https://other.example/"}));
    testsupport::ResetAllStatics();

    const std::filesystem::path dir = testsupport::UniqueTempDir("TheStorePageIsASetting");
    const std::filesystem::path bad = dir / "store.json";
    // This is valid JSON, but store is a number and not a text, so an empty page is expected. The
    // temporary stream closes at the end of the statement, which gets the file written before it
    // is read.
    std::ofstream(bad) << "{\"store\": 1}";
    EXPECT_EQ(RateGame::ReadStorePage(bad.string()), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
