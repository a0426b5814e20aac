// The autopilot in the shop: with gold in the menu it buys a potion (or equipment for a hero)
// through the shop's buttons before it plays on, and sells nothing.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "support/HeadlessGame.h"
#include "support/ShopStore.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

// The run is observed rather than driven: the autopilot does its shopping alone, and the test
// judges it by a snapshot of the stats taken as the first location starts.
class AutopilotShopTest : public testsupport::WholeGameTest {};

TEST_F(AutopilotShopTest, WithGoldItBuysAPotionThroughTheShopAndSellsNothingBeforeItPlays) {
    // The 300 is the gold that goldAtStart must have fallen below by the first location.
    testsupport::PrepareStorePastShopUnlock(store, 300);
    // Stored elements count from 1, so this one comes back as ProductValuables[0].
    store.SetInt(LoadSaveTools::ElementKey("ProductValuables", 1), 3);
    testsupport::HeadlessGame game(store, 4);
    const auto sum = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };

    // -1 marks a snapshot that was never taken; the guard in the callback then keeps the first
    // location's values.
    int potionsAtStart = -1, goldAtStart = -1, productsAtStart = -1;
    bool shopClosedAtStart = false;
    Autopilot::Observer observer;
    observer.locationStart = [&](long long, int) {
        if (potionsAtStart >= 0) return;
        const GameStats& stats = *Globals::GameStats;
        potionsAtStart = sum(stats.PotionValuables);
        goldAtStart = stats.Currencies[0];
        productsAtStart = stats.ProductValuables[0];
        shopClosedAtStart = !Shop_BM::instance->IsOpen();
    };
    Autopilot pilot(game.runner(), 1, observer);
    game.Start();
    // The result is not checked here, because the next assertion already fails if no location was
    // ever started.
    pilot.Run(60 * 60 * 6);
    ASSERT_GE(potionsAtStart, 0) << "a location was started";
    EXPECT_GT(potionsAtStart, 0) << "a potion was bought before the location";
    EXPECT_LT(goldAtStart, 300) << "and paid for";
    EXPECT_EQ(productsAtStart, 3) << "nothing was sold";
    EXPECT_TRUE(shopClosedAtStart) << "the shop was closed before playing";
}

}  // namespace
