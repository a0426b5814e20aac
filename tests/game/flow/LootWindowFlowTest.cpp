// The whole game, headless: a level that gathered loot ends, its loot window opens, the
// player closes it, the loot reaches the holdings once and the game is back in the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "support/StaticsReset.h"

namespace {

class LootWindowFlowTest : public testsupport::WholeGameTest {};

TEST_F(LootWindowFlowTest, ALostLevelsLootIsCreditedOnceWhenItsWindowClosesAndTheMenuOpens) {
    testsupport::HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
    game.RunFrames(60);  // the first location has begun
    GameAssets& assets = game.runner().assets();
    ASSERT_TRUE(assets.inGameStatistics->IsActive()) << "a level is being recorded";
    const Config_collections& catalogue = *Globals::Config_collections;
    ASSERT_FALSE(catalogue.CurrenciesCollection->Collection.empty());
    IndexedItem* currency = catalogue.CurrenciesCollection->Collection.front();
    const int before = currency->Holding();
    char key[32];
    std::snprintf(key, sizeof key, "Currencies_%03d", currency->Index);

    // The collectors pick up 7 and then 5; both are held.
    for (int quantity : {7, 5}) {
        ProcessedIndexedItem picked(currency, quantity);
        assets.events->ItemRewardEvent->Raise(&picked, 1, false);
    }
    EXPECT_EQ(currency->Holding(), before);

    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    ASSERT_NE(main, nullptr);
    auto* window = main->Find("LevelFinished")->GetComponent<MenuWindow>();
    auto* close = main->Find("CloseButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(window && close);

    // The party falls; after the defeat's waits the loot window slides in.
    assets.allPlayersDied->Raise();
    auto opened = [&] { return window->IsShown() && close->interactable; };
    for (int frame = 0; frame < 900 && !opened(); ++frame) game.RunFrames(1);
    ASSERT_TRUE(opened()) << "the window has opened";
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::LEVEL_FINISHED);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(currency->Holding(), before) << "held until the window closes";

    const auto flushes = std::count(game.events().begin(), game.events().end(), "flush");
    ASSERT_TRUE(game.runner().Tap(*close)) << "a tap on the close button reaches it";
    game.runner().Tap(*close);  // a second tap while it slides out
    EXPECT_EQ(currency->Holding(), before + 12);
    EXPECT_EQ(store.GetInt(key, -1), before + 12) << "saved";
    EXPECT_GT(std::count(game.events().begin(), game.events().end(), "flush"), flushes);

    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    game.RunFrames(120);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(currency->Holding(), before + 12) << "credited once";
    EXPECT_TRUE(assets.inGameStatistics->IsEmpty());
    const auto states = game.StateEvents();
    EXPECT_EQ(std::count(states.begin(), states.end(), "state LEVEL_FINISHED>MAIN_MENU"), 1) << "one return";
}

}  // namespace
