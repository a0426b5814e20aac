// The level statistics: the held list's reuse and emptiness, and the per-hero tallies and
// totals with the statistics manager switching them on and off.

#include <gtest/gtest.h>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Managers/StatisticsManager.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "engine/core/Asset.h"
#include "support/StaticsReset.h"

namespace {

// Joins a real manager to a statistics asset, so the tests send game events to the manager and
// read the result from the statistics.
class InGameStatistics_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        auto& r = engine::AssetRegistry::Instance();
        heroes = r.Create<CharacterDefsCollection>("Heroes");
        // The slots set the range of counted heroes: indices 1 to 3 have a tally, and the outsider
        // with index 4 lies just past the end.
        heroes->Collection.resize(3);  // three hero slots
        statistics = r.Create<InGameStatistics_BM>("InGameStatistics");
        statistics->AllHerosDefs = heroes;
        // The manager gets its statistics, complete with the hero definitions, before Initialize
        // runs.
        manager.InGameStatistics = statistics;
        manager.Initialize();
        first.index = 1;
        third.index = 3;
        outsider.index = 4;
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    CharacterDefsCollection* heroes = nullptr;
    InGameStatistics_BM* statistics = nullptr;
    StatisticsManager manager;
    Character_BM first, third, outsider, enemy;
};

// Mixes counted events with ones that must be ignored, then checks the sums, so a wrongly counted
// event shows up as a number that is too high.
TEST_F(InGameStatistics_BMTest, TalliesCountPerHeroOnlyWhileALevelRecords) {
    manager.EnemyHit(&enemy, &first, 5.0f);  // before the level: not counted
    manager.NewGameInit(GAME_STATE::GAME_ON);
    manager.EnemyHit(&enemy, &first, 5.0f);
    manager.EnemyHit(&enemy, &first, 2.5f);
    manager.EnemyHit(&enemy, &third, 1.0f);
    manager.EnemyHit(&enemy, nullptr, 9.0f);    // no attacker
    manager.EnemyHit(&enemy, &outsider, 9.0f);  // beyond the hero slots
    manager.PlayerHit(&third, &enemy, 3.0f);
    manager.PlayerHit(&third, nullptr, 3.0f);  // who hit the hero does not matter
    manager.PlayerHit(&outsider, &enemy, 3.0f);
    manager.EnemyDeath(&enemy, &first, 4.0f);  // the felling blow is a hit as well
    manager.EnemyDeath(&enemy, &third, 0.0f);
    manager.EnemyDeath(&enemy, &third, 0.0f);
    manager.EnemyDeath(&enemy, nullptr, 0.0f);
    manager.EnemyDeath(&enemy, &outsider, 0.0f);

    EXPECT_EQ(statistics->GetTotalHitEnemy(1), 3);
    // Two hits and the felling blow add up to 5 + 2.5 + 4 = 11.5; the 5 sent before the level
    // started is missing.
    EXPECT_FLOAT_EQ(statistics->GetTotalDefeatedEnemiesHP(1), 11.5f);
    // One plain hit and two felling blows of 0 damage: a blow counts as a hit whatever its damage.
    EXPECT_EQ(statistics->GetTotalHitEnemy(3), 3);
    EXPECT_EQ(statistics->GetTotalHitPlayer(3), 2);
    EXPECT_EQ(statistics->GetTotalHitPlayer(1), 0);
    // One enemy felled by the first hero and two by the third. Deaths without an attacker or by
    // the outsider are left out of the total.
    EXPECT_EQ(statistics->GetTotalEnemiesDefeated(), 3);
    // Hero indices start at 1, so 0 and -1 lie below the range and 4 above it. Asking for them
    // gives zero instead of reading outside the lists.
    for (int outside : {0, 4, -1}) {
        EXPECT_EQ(statistics->GetTotalHitEnemy(outside), 0);
        EXPECT_EQ(statistics->GetTotalHitPlayer(outside), 0);
        EXPECT_EQ(statistics->GetTotalDefeatedEnemiesHP(outside), 0.0f);
    }

    // The finish stops counting and keeps the tallies for the experience.
    manager.LevelFinishedStart(GAME_STATE::LEVEL_FINISHED);
    manager.EnemyDeath(&enemy, &first, 0.0f);
    EXPECT_EQ(statistics->GetTotalEnemiesDefeated(), 3);
    // The next level starts from zero.
    manager.NewGameInit(GAME_STATE::GAME_ON);
    EXPECT_EQ(statistics->GetTotalEnemiesDefeated(), 0);
    EXPECT_EQ(statistics->GetTotalHitEnemy(1), 0);
    // The tallies are set back to zero at the length of the hero list, not added to the end of the
    // old ones.
    EXPECT_EQ(statistics->TotalHitPlayers.size(), 3u);
}

TEST_F(InGameStatistics_BMTest, TheGameStatesSwitchRecordingOnAndOff) {
    manager.NewGameInit(GAME_STATE::GAME_ON);
    EXPECT_TRUE(statistics->IsActive());
    manager.MainMenuInit(GAME_STATE::MAIN_MENU);
    EXPECT_FALSE(statistics->IsActive());
    manager.NewGameInit(GAME_STATE::GAME_ON);
    // One counted death gives the return to the menu something to discard.
    manager.EnemyDeath(&enemy, &first, 0.0f);
    manager.ReturnToMenu();
    EXPECT_FALSE(statistics->IsActive());
    EXPECT_EQ(statistics->GetTotalEnemiesDefeated(), 0) << "leaving through the pause dialog discards the level";
}

TEST_F(InGameStatistics_BMTest, AResetKeepsTheListsLengthAndNewValuablesFillTheEmptiedEntriesFirst) {
    auto& r = engine::AssetRegistry::Instance();
    auto* ore = r.Create<ResourceValuable_BM>("Ore");
    auto* plant = r.Create<ResourceValuable_BM>("Plant");
    auto* crystal = r.Create<ResourceValuable_BM>("Crystal");
    EXPECT_TRUE(statistics->IsEmpty());
    ProcessedIndexedItem ores(ore, 2), plants(plant, 1), crystals(crystal, 4);
    statistics->AddValuable(&ores, 1, false);
    statistics->AddValuable(&plants, 3, false);
    // The second batch of ore joins the first entry, 2 + 2 = 4, and the plants count 1 x 3 = 3, so
    // two entries hold three additions.
    statistics->AddValuable(&ores, 1, false);
    ASSERT_EQ(statistics->CollectedValuables.size(), 2u);
    EXPECT_EQ(statistics->CollectedValuables[0].Quantity, 4);
    EXPECT_EQ(statistics->CollectedValuables[1].Quantity, 3);
    EXPECT_FALSE(statistics->IsEmpty());

    statistics->Reset();
    EXPECT_EQ(statistics->CollectedValuables.size(), 2u);
    EXPECT_TRUE(statistics->IsEmpty());
    // The crystal takes the emptied first entry, where the ore had been, and the plant the second.
    // No emptied entry is left for the ore, so it is appended as the third.
    statistics->AddValuable(&crystals, 1, false);
    statistics->AddValuable(&plants, 1, false);
    statistics->AddValuable(&ores, 1, false);
    ASSERT_EQ(statistics->CollectedValuables.size(), 3u);
    EXPECT_EQ(statistics->CollectedValuables[0].IndexedItem, crystal);
    EXPECT_EQ(statistics->CollectedValuables[1].IndexedItem, plant);
    EXPECT_EQ(statistics->CollectedValuables[2].IndexedItem, ore);

    // Only a listed item with a quantity above 0 makes the list non-empty.
    statistics->Reset();
    ProcessedIndexedItem spent(ore, 1);
    // The item is added as consumed, so it must not make the list count as filled.
    statistics->AddValuable(&spent, 1, true);
    EXPECT_TRUE(statistics->IsEmpty());
}

}  // namespace
