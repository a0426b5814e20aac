// The whole game, headless, on real locations: defeated enemies drop loot objects that fall
// to the ground and are collected, the loot window lists them with the chest's contents and
// each hero's hits and kills, and closing it raises the holdings by exactly what it listed.
// Many locations in a row leave the pools no larger than one location needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/SharedAssets/CaughtCharactersPool.h"
#include "Scripts_BM/SharedAssets/CharactersPool_BM.h"
#include "Scripts_BM/SharedAssets/MoveUIAcrossScreenPool_BM.h"
#include "Scripts_BM/SharedAssets/ProduceItemEffectPool_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/UI/LevelFinished_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/FrameWallClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "tools/Autopilot.h"

namespace {

using Holdings = std::map<const IndexedItem*, long long>;

Holdings HoldingsNow() {
    Holdings holdings;
    for (Valuable* v : engine::AssetRegistry::Instance().All<Valuable>()) holdings[v] = v->Holding();
    return holdings;
}

class LevelLootFlowTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override {
        engine::WallClock::SetCurrent(nullptr);
        testsupport::ResetAllStatics();
    }
    engine::MemoryPreferences store;
};

TEST_F(LevelLootFlowTest, EnemiesLootIsCollectedListedWithTheChestAndCreditedByExactlyWhatTheWindowListed) {
    testsupport::HeadlessGame game(store, 2);  // a seed on which the one enemy of the wave drops loot
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    engine::WallClock::SetCurrent(&clock);
    Autopilot pilot(game.runner(), 1);
    game.Start();

    GameAssets& a = game.runner().assets();
    Holdings before;
    bool levelSeen = false, listedSeen = false, chestSeen = false;
    int lyingLoot = 0;  // frames on which a loot object lay still on the ground
    float groundSeen = 0;  // the height it lay at
    std::map<const IndexedItem*, long long> listed;
    std::map<const IndexedItem*, int> chestContents;
    std::vector<const IndexedItem*> chestSpecials;
    int listedCount = 0;
    std::vector<std::string> rowTexts;
    int heroHits = 0, heroKills = 0, kills = 0;
    for (long long f = 0; f < 60 * 60 * 6 && !pilot.Finished(); ++f) {
        game.RunFrames(1);
        pilot.Tick();
        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        if (!main) continue;
        if (!levelSeen && Globals::ActualGameState == GAME_STATE::GAME_ON) {
            levelSeen = true;
            before = HoldingsNow();
        }
        auto* pool = engine::AssetRegistry::Instance().Find<DroppedObjectsPool>("DroppedObjectsPool");
        ASSERT_NE(pool, nullptr);
        for (const auto& entry : pool->Pool) {
            const DroppedObject_BM* drop = entry->ObjectInPool;
            if (!entry->Available && drop->processedItem.IndexedItem && drop->transform().position().y == drop->DropObjectScript->GroundY &&
                !drop->DropObjectScript->enabled() && drop->SpriteRenderer->visible) {
                ++lyingLoot;
                groundSeen = drop->transform().position().y;
            }
        }
        auto* chest = main->Find("ChestOpener")->GetComponent<ChestOpen_BM>();
        if (levelSeen && !chestSeen && chest->BlockerCanvas->enabled()) {
            chestSeen = true;  // it has just appeared: its lists are whole
            for (const ProcessedIndexedItem& e : chest->chestContents)
                if (e.IndexedItem) chestContents[e.IndexedItem] += e.Quantity;
            for (const ProcessedIndexedItem& e : chest->itemsInChest)
                if (e.IndexedItem) chestSpecials.push_back(e.IndexedItem);
        }
        auto* window = main->Find("LevelFinished")->GetComponent<LevelFinished_BM>();
        if (!listedSeen && window->MenuWindow->IsShown()) {
            listedSeen = true;
            listedCount = window->lootedItemsCount;
            for (const ProcessedIndexedItem& e : a.inGameStatistics->CollectedValuables)
                if (e.IndexedItem && e.Quantity > 0) listed[e.IndexedItem] += e.Quantity;
            for (int i = 1; i <= 4; ++i)
                for (const char* name : {"HeroRowHits", "HeroRowKills"})
                    if (auto* text = main->Find(name + std::to_string(i))->GetComponent<engine::Text>(); text->enabled())
                        rowTexts.push_back(text->text);
            heroHits = a.inGameStatistics->GetTotalHitEnemy(1);
            heroKills = a.inGameStatistics->GetEnemiesDefeated(1);
            kills = a.inGameStatistics->GetTotalEnemiesDefeated();
        }
    }
    ASSERT_TRUE(pilot.Finished());
    ASSERT_TRUE(levelSeen && listedSeen && chestSeen);
    EXPECT_GT(lyingLoot, 0) << "loot lay on the ground before it was taken";
    EXPECT_LT(groundSeen, 0.0f) << "the ground the loot lies on is where the units' feet are, below their places";

    // The window lists every collected item, the chest's contents among them.
    EXPECT_EQ(listedCount, static_cast<int>(listed.size()));
    ASSERT_FALSE(chestContents.empty());
    for (const auto& [item, quantity] : chestContents) {
        EXPECT_TRUE(listed.count(item)) << item->name() << " of the chest is listed";
        if (listed.count(item)) {
            EXPECT_GE(listed[item], quantity) << item->name();
        }
    }
    bool enemyLoot = false;
    for (const auto& [item, quantity] : listed)
        enemyLoot = enemyLoot || !chestContents.count(item) || quantity > chestContents[item];
    EXPECT_TRUE(enemyLoot) << "the wave's drops were collected too";

    // The rows show the first hero's tallies.
    EXPECT_GT(heroHits, 0);
    EXPECT_GT(kills, 0);
    EXPECT_GE(heroHits, heroKills) << "every enemy the hero felled took at least the felling blow";
    ASSERT_GE(rowTexts.size(), 2u);
    EXPECT_NE(rowTexts[0].find(std::to_string(heroHits)), std::string::npos) << rowTexts[0];
    EXPECT_EQ(heroKills, kills) << "the first location's party is one hero";
    EXPECT_NE(rowTexts[1].find(std::to_string(heroKills)), std::string::npos) << rowTexts[1];

    // The holdings rose by what was listed (a product as its currency), and nothing else
    // changed but the chest's special items, which are given as they are revealed.
    std::map<const IndexedItem*, long long> expected;
    for (const auto& [item, quantity] : listed) {
        const auto* product = dynamic_cast<const ProductValuable_BM*>(item);
        if (product && product->ConvertToCurrency && product->ConvertedQuantity > 0)
            expected[static_cast<const IndexedItem*>(product->ConvertToCurrency)] += quantity * product->ConvertedQuantity;
        else
            expected[item] += quantity;
    }
    const Holdings after = HoldingsNow();
    for (const auto& [item, was] : before) {
        if (std::find(chestSpecials.begin(), chestSpecials.end(), item) != chestSpecials.end()) continue;
        EXPECT_EQ(after.at(item) - was, expected[item]) << item->name();
    }
}

// Handed-out and total copies of every pool of the scene.
struct PoolCount {
    std::size_t size = 0;
    std::size_t out = 0;
    std::size_t made = 0;  // at its start
};
template <class T> PoolCount Count(const PoolRuntimeSet<T>& pool) {
    PoolCount c{pool.Pool.size(), 0, static_cast<std::size_t>(std::max(pool.HowManyInit, 0))};
    for (const auto& entry : pool.Pool) c.out += entry->Available ? 0 : 1;
    return c;
}
std::map<std::string, PoolCount> CountPools() {
    std::map<std::string, PoolCount> counts;
    auto& registry = engine::AssetRegistry::Instance();
    for (auto* pool : registry.All<DroppedObjectsPool>()) counts[pool->name()] = Count(*pool);
    for (auto* pool : registry.All<CaughtCharactersPool>()) counts[pool->name()] = Count(*pool);
    for (auto* pool : registry.All<HitInfoPool_BM>()) counts[pool->name()] = Count(*pool);
    for (auto* pool : registry.All<ParticlesPool>()) counts[pool->name()] = Count(*pool);
    for (auto* pool : registry.All<CharactersPool_BM>()) counts[pool->name()] = Count(*pool);
    for (auto* pool : registry.All<MoveToFactoryPool_BM>()) counts[pool->name()] = Count(*pool);
    for (auto* pool : registry.All<ProduceItemEffectPool_BM>()) counts[pool->name()] = Count(*pool);
    for (auto* pool : registry.All<MoveUIAcrossScreenPool_BM>()) counts[pool->name()] = Count(*pool);
    return counts;
}

TEST_F(LevelLootFlowTest, TwentyLocationsLeaveEveryPoolNoLargerThanOneLocationNeedsAndEmptyInTheMenu) {
    testsupport::HeadlessGame game(store, 5);
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    engine::WallClock::SetCurrent(&clock);
    int played = 0;
    bool lost = false;
    std::map<std::string, std::size_t> peakOut;
    std::vector<std::string> leaks;
    Autopilot::Observer observer;
    observer.locationEnd = [&](long long, int, Autopilot::Outcome outcome, int) {
        ++played;
        lost = lost || outcome == Autopilot::Outcome::Lost;
    };
    game.Start();
    auto pilot = std::make_unique<Autopilot>(game.runner(), 20, observer);
    GAME_STATE last = Globals::ActualGameState;
    long long f = 0;
    for (; f < 60 * 60 * 60 && played < 20; ++f) {
        game.RunFrames(1);
        pilot->Tick();
        // A lost location ends an autopilot's run once its loot window is closed: the next one
        // takes over before the menu shows, and plays on (the lost location again).
        if (lost && Globals::ActualGameState == GAME_STATE::MAIN_MENU) {
            lost = false;
            pilot = std::make_unique<Autopilot>(game.runner(), 20 - played, observer);
        }
        for (const auto& [name, count] : CountPools()) {
            peakOut[name] = std::max(peakOut[name], count.out);
        }
        const GAME_STATE now = Globals::ActualGameState;
        // Leaving the menu for the next level: every copy of the last one has come home.
        if (last == GAME_STATE::MAIN_MENU && now != GAME_STATE::MAIN_MENU && played > 0)
            for (const auto& [name, count] : CountPools())
                if (count.out != 0) leaks.push_back(name + " after location " + std::to_string(played));
        last = now;
    }
    pilot.reset();
    EXPECT_EQ(played, 20);
    EXPECT_TRUE(leaks.empty()) << ::testing::PrintToString(leaks);
    for (const auto& [name, count] : CountPools()) {
        // A pool grows only when every copy is out at once, so it never holds more than the
        // most that one moment of one location needed.
        EXPECT_LE(count.size, std::max(count.made, peakOut[name])) << name;
    }
    for (const char* joined : {"MoveToFactoryPool", "ProduceItemEffectPool", "MoveUIAcrossScreenPool"})
        EXPECT_TRUE(peakOut.count(joined)) << joined << " is in the scene";
    ASSERT_TRUE(peakOut.count("DroppedObjectsPool"));
    EXPECT_GT(peakOut["DroppedObjectsPool"], 0u) << "loot was dropped";
}

}  // namespace
