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
    for (const Case c : std::vector<Case>{{0, false}, {1, false}, {2, true}, {3, false}}) {
        SCOPED_TRACE(c.lastFinished);
        stats.FinishedLocations = {c.lastFinished};
        EXPECT_EQ(prompt.CanBeShown(), c.offered);
    }
    stats.FinishedLocations = {2};
    std::string opened;
    prompt.OpenUrl = [&](const std::string& url) { opened = url; };
    prompt.StorePage = "https://store.example/brindlemoor";
    prompt.RateMe();
    EXPECT_EQ(opened, "https://store.example/brindlemoor");

    prompt.SaveRated();
    EXPECT_FALSE(prompt.CanBeShown());
    EXPECT_EQ(store.GetInt("Rated", 0), 1);
    testsupport::ResetAllStatics();
}

TEST(RateGameTest, TheStorePageIsASetting) {
    EXPECT_FALSE(RateGame::ReadStorePage(BM_SOURCE_DIR "/assets/config/store.json").empty());
    const std::filesystem::path dir = testsupport::UniqueTempDir("TheStorePageIsASetting");
    const std::filesystem::path bad = dir / "store.json";
    std::ofstream(bad) << "{\"store\": 1}";
    EXPECT_EQ(RateGame::ReadStorePage(bad.string()), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
