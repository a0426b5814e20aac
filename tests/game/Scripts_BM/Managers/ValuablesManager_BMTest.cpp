// The item-reward handler in and out of a level, and the loot of a defeated enemy.

#include <climits>
#include <map>

#include "../SharedAssets/Valuables/ValuableFixture.h"
#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Managers/StatisticsManager.h"
#include "Scripts_BM/Managers/ValuablesManager_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"

namespace {

// Wires a reward event to the manager under test and a statistics manager to the same statistics
// asset. A reward travels from Send through the event to ValuableCollected, which either changes
// the saved holding at once or, during a level, records the item in the statistics. The statistics
// manager's calls decide which of the two applies, and CreditCollected later sends the recorded
// items through the same event again.
class ValuablesManager_BMTest : public ValuableFixture {
protected:
    void SetUp() override {
        ValuableFixture::SetUp();
        auto& r = engine::AssetRegistry::Instance();
        gold = Add<Currency>(collections->CurrenciesCollection, 1, "Gold");
        potion = Add<PotionValuable_BM>(collections->PotionValuablesCollection, 1, "Potion");
        ore = Add<ResourceValuable_BM>(collections->ResourceValuablesCollection, 1, "Ore");
        ore->ResourceType = RESOURCE_TYPE_BM::ORE;
        bag = Add<ResourceValuable_BM>(collections->ResourceValuablesCollection, 2, "Bag");
        bag->ResourceType = RESOURCE_TYPE_BM::PLA_BAG;
        jewel = Add<ProductValuable_BM>(collections->ProductValuablesCollection, 1, "Jewel");
        jewel->ConvertToCurrency = gold;
        // One jewel is worth 25 gold, so the 4 jewels used in several tests become 100.
        jewel->ConvertedQuantity = 25;
        scroll = Add<Blueprint>(collections->BlueprintsCollection, 1, "Scroll");
        scroll->Reusable = true;
        // Listed nowhere: its Index lies beyond the record's resources.
        stray = r.Create<ResourceValuable_BM>("Stray");
        stray->Index = 9;

        // Plastics are listed under the plastics list's item of the same Index.
        basic = r.Create<Config_basic>("Config_basic");
        basic->PlasticValuablesCollection = r.Create<IndexedItemCollection>("Plastics");
        plasticBag = r.Create<ResourceValuable_BM>("PlasticBag");
        // The same Index as the ordinary bag is what links the two: a collected Bag is recorded as
        // PlasticBag.
        plasticBag->Index = 2;
        plasticBag->ResourceType = RESOURCE_TYPE_BM::PLA_BAG;
        basic->PlasticValuablesCollection->Collection.push_back(plasticBag);
        Globals_BM::Config_basic = basic;

        events = r.Create<Config_events>("Config_events");
        events->ItemRewardEvent = r.Create<ProcessedIndexedItemEvent>("ItemRewardEvent");
        Globals::Config_events = events;
        rewardListener.AddListener([this](ProcessedIndexedItem* item, int multiplier, bool consumed) {
            manager.ValuableCollected(item, multiplier, consumed);
        });
        events->ItemRewardEvent->RegisterListener(&rewardListener);

        collections->PlayersDefsCollection = r.Create<CharacterDefsCollection>("Heroes");
        statistics = r.Create<InGameStatistics_BM>("InGameStatistics");
        // Both managers must share this one asset, because one starts and ends the recording that
        // the other writes into.
        manager.InGameStatistics = statistics;
        statisticsManager.InGameStatistics = statistics;
        statisticsManager.Initialize();
        // Loading comes after the collections are filled. A test that adds a story later calls
        // Load again before it touches the finished locations.
        Load();
    }

    // The entry lives on the stack and is gone once Raise returns, so a handler that holds a
    // reward for later must copy the item and quantity, not keep the pointer.
    void Send(IndexedItem* item, int quantity, int multiplier = 1, bool consumed = false) {
        ProcessedIndexedItem entry(item, quantity);
        events->ItemRewardEvent->Raise(&entry, multiplier, consumed);
    }

    // Returns the quantity of the first matching entry, negative for a recorded debit. An item
    // that is not listed gives 0.
    int Held(IndexedItem* item) const {
        for (const ProcessedIndexedItem& e : statistics->CollectedValuables)
            if (e.IndexedItem == item) return e.Quantity;
        return 0;
    }

    Currency* gold = nullptr;
    PotionValuable_BM* potion = nullptr;
    ResourceValuable_BM* ore = nullptr;
    ResourceValuable_BM* bag = nullptr;
    ResourceValuable_BM* plasticBag = nullptr;
    ResourceValuable_BM* stray = nullptr;
    ProductValuable_BM* jewel = nullptr;
    Blueprint* scroll = nullptr;
    Config_basic* basic = nullptr;
    Config_events* events = nullptr;
    InGameStatistics_BM* statistics = nullptr;
    ProcessedIndexedItemResponseList rewardListener;
    ValuablesManager_BM manager;
    StatisticsManager statisticsManager;
};

// The cases build on each other and must stay in order. Starting from 2 potions, debits of 3 and
// of 1 x 3 are refused whole, a debit of 2 empties the holding, 3 x 2 brings it to 6, and a
// quantity of 0 leaves it there.
TEST_F(ValuablesManager_BMTest, OutsideALevelCreditsAndDebitsAtOnceAndDropsAnOverdrawnDebitWhole) {
    Send(potion, 2);
    struct Case {
        int quantity, multiplier;
        bool consumed;
        int expected;
    } cases[] = {
        {3, 1, true, 2},   // more than held: nothing changes
        {1, 3, true, 2},   // 3 taken by the multiplier: still more than held
        {2, 1, true, 0},   // exactly what is held
        {3, 2, false, 6},  // a factory's 2 units of 3
        {0, 1, false, 6},
    };
    for (const Case& c : cases) {
        Send(potion, c.quantity, c.multiplier, c.consumed);
        EXPECT_EQ(potion->Holding(), c.expected) << c.quantity << " x " << c.multiplier << (c.consumed ? " taken" : " given");
        // The stored value is compared after every step, so refused debits must leave it intact
        // too. The default of -1 cannot be mistaken for an expected count.
        EXPECT_EQ(store.GetInt("PotionValuables_001", -1), c.expected);
    }
}

TEST_F(ValuablesManager_BMTest, LargeQuantitiesSaturateInsteadOfWrapping) {
    // The product no longer fits an int; cut to 32 bits it would come out as INT_MAX - 2, just
    // short of the full count expected here.
    Send(ore, INT_MAX, 3);
    EXPECT_EQ(ore->Holding(), INT_MAX);
    Send(ore, 10);
    EXPECT_EQ(ore->Holding(), INT_MAX) << "a full count stays full";
    // This product cut to 32 bits would be 1, a small debit that could be paid. The holding must
    // stay untouched because the true amount is far larger than what is held.
    Send(ore, INT_MAX, INT_MAX, true);
    EXPECT_EQ(ore->Holding(), INT_MAX) << "a debit beyond the holding is dropped";

    // About 1.07 billion jewels at 25 gold each also exceed the int range, so the conversion has
    // to saturate as well as the plain credit.
    Send(jewel, INT_MAX / 2);  // converted at 25 gold each
    EXPECT_EQ(gold->Holding(), INT_MAX);
    EXPECT_EQ(jewel->Holding(), 0);
}

TEST_F(ValuablesManager_BMTest, AProductConvertsIntoItsCurrencyOnlyWithAConvertedQuantity) {
    Send(jewel, 4);
    EXPECT_EQ(gold->Holding(), 100);
    EXPECT_EQ(jewel->Holding(), 0);
    // With nothing to convert into, the jewels are kept as jewels: gold stays at the 100 from the
    // first send and the holding rises to 4.
    jewel->ConvertedQuantity = 0;
    Send(jewel, 4);
    EXPECT_EQ(gold->Holding(), 100);
    EXPECT_EQ(jewel->Holding(), 4);
}

TEST_F(ValuablesManager_BMTest, AnItemWithoutItsPlaceInTheRecordIsRefusedWithALogLineInAndOutOfALevel) {
    engine::LogCapture log;
    Send(stray, 5);
    EXPECT_TRUE(log.Contains("Stray"));
    statisticsManager.NewGameInit(GAME_STATE::GAME_ON);
    // Clearing the log first keeps the line from the send outside the level from satisfying the
    // second check.
    log.Clear();
    Send(stray, 5);
    EXPECT_TRUE(log.Contains("Stray"));
    EXPECT_TRUE(statistics->IsEmpty()) << "not held for the loot window either";
    EXPECT_FALSE(store.HasKey("ResourceValuables_009"));
}

// Follows one level from the first pick-up to the closed loot window: rewards are recorded, the
// level ends with the loot still waiting, and CreditCollected pays it out once.
TEST_F(ValuablesManager_BMTest, InALevelValuablesAreHeldUntilTheLootWindowClosesButBlueprintsAreCreditedAtOnce) {
    // Two potions are held at the start, so the debit of 3 below is refused while the debit of 1
    // is recorded.
    Globals::GameStats->PotionValuables[0] = 2;
    statisticsManager.NewGameInit(GAME_STATE::GAME_ON);
    Send(bag, 5);
    Send(bag, 3);
    // Four separate sends must merge into one entry, since Held reads only the first match and
    // would otherwise return 1.
    for (int i = 0; i < 4; ++i) Send(jewel, 1);
    Send(potion, 3, 1, true);  // more than held: not even recorded
    Send(potion, 1, 1, true);
    Send(scroll, 2);

    EXPECT_EQ(scroll->Holding(), 2) << "a blueprint is never held";
    EXPECT_EQ(Held(plasticBag), 8) << "bags are listed under the plastic of the same Index";
    EXPECT_EQ(Held(bag), 0);
    EXPECT_EQ(Held(jewel), 4) << "a product stays a product in the list";
    EXPECT_EQ(Held(potion), -1);
    EXPECT_EQ(Held(scroll), 0);
    // The recorded items have not reached the saved holdings yet, neither as themselves nor as
    // converted gold. The potion below likewise still counts 2, though a debit is waiting.
    EXPECT_EQ(bag->Holding() + plasticBag->Holding() + gold->Holding() + jewel->Holding(), 0);
    EXPECT_EQ(potion->Holding(), 2);

    statisticsManager.LevelFinishedStart(GAME_STATE::LEVEL_FINISHED);
    EXPECT_EQ(Held(plasticBag), 8) << "the loot waits for the loot window";
    std::map<std::string, int> credited;
    ProcessedIndexedItemResponseList spy;
    // The spy listens beside the manager's own handler and sums what the event carries, so the
    // test sees both the items sent and their effect on the holdings.
    spy.AddListener([&](ProcessedIndexedItem* item, int multiplier, bool consumed) {
        EXPECT_FALSE(consumed);
        if (item->IndexedItem) credited[item->IndexedItem->name()] += item->Quantity * multiplier;
    });
    events->ItemRewardEvent->RegisterListener(&spy);
    // The level has finished by now, so the manager credits these events at once and does not
    // record them again.
    statistics->CreditCollected(1);

    // A recorded debit is sent as a negative quantity with consumed false, which is why the
    // potions go from 2 to 1 without the spy seeing a consumed item.
    EXPECT_EQ(credited, (std::map<std::string, int>{{"Jewel", 4}, {"PlasticBag", 8}, {"Potion", -1}}));
    EXPECT_EQ(plasticBag->Holding(), 8);
    EXPECT_EQ(gold->Holding(), 100) << "the product converts when it is credited";
    EXPECT_EQ(potion->Holding(), 1);
    EXPECT_TRUE(statistics->IsEmpty());
    statistics->CreditCollected(1);
    EXPECT_EQ(gold->Holding(), 100) << "a second close credits nothing";
}

TEST_F(ValuablesManager_BMTest, ReturningToTheMenuFromALevelDiscardsTheHeldLoot) {
    statisticsManager.NewGameInit(GAME_STATE::GAME_ON);
    Send(ore, 7);
    statisticsManager.ReturnToMenu();
    EXPECT_TRUE(statistics->IsEmpty());
    // Crediting after the return proves the loot is really gone: the 7 ore never reach the
    // holding.
    statistics->CreditCollected(1);
    EXPECT_EQ(ore->Holding(), 0);
    Send(ore, 2);
    EXPECT_EQ(ore->Holding(), 2) << "outside the level again, credited at once";
}

TEST_F(ValuablesManager_BMTest, LootIsNotSentWhileTheLevelStillRecords) {
    statisticsManager.NewGameInit(GAME_STATE::GAME_ON);
    Send(ore, 7);
    engine::LogCapture log;
    // During recording the manager puts incoming rewards into the list, so sending the loot now
    // would feed it back into the list it came from. The call is expected to log and leave all 7
    // ore in place.
    statistics->CreditCollected(1);
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(Held(ore), 7);
    EXPECT_EQ(ore->Holding(), 0);
}

// Enemy deaths in a scene: a template loot object for the pool and dying units.
class EnemyDeathTest : public ValuablesManager_BMTest {
protected:
    // The order matters: the scene builder fills lootTemplate, root and enemy only when the
    // pending load is processed, and the pool and definition set up afterwards depend on them.
    void SetUp() override {
        ValuablesManager_BMTest::SetUp();
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            lootTemplate = s.CreateObject("loot");
            auto* loot = lootTemplate->AddComponent<DroppedObject_BM>();
            loot->SpriteRenderer = lootTemplate->AddComponent<engine::SpriteRenderer>();
            loot->DropObjectScript = lootTemplate->AddComponent<DropObject_BM>();
            root = &s.CreateObject("root")->transform();
            engine::GameObject* unit = s.CreateObject("enemy");
            unit->transform().SetPosition({4, 1, 0});
            enemy = unit->AddComponent<Character_BM>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        pool = engine::AssetRegistry::Instance().Create<DroppedObjectsPool>("DroppedObjectsPool");
        pool->Template = lootTemplate;
        // No objects are requested in advance. The helpers look only at objects in use, so their
        // counts do not depend on how large the pool is.
        pool->HowManyInit = 0;
        pool->Initialize(root);
        manager.DroppedObjectsPool = pool;
        // What a unit drops comes with its definition.
        enemy->actualDefinition = engine::AssetRegistry::Instance().Create<CharacterDefinition_BM>("Enemy");
        // Valuables and bones get different factors so that a drop scaled with the wrong one is
        // noticed.
        enemy->actualDefinition->DroppedObjects.ScaleFactorValuable = 0.7f;
        enemy->actualDefinition->DroppedObjects.ScaleFactorBones = 0.4f;
        oreIcon.size = {2, 2};
        ore->Icon = &oreIcon;
    }

    // Lists the pool objects now in use, in pool order, which the first-play test relies on as the
    // order of dropping.
    std::vector<DroppedObject_BM*> Drops() const {
        std::vector<DroppedObject_BM*> drops;
        for (const auto& e : pool->Pool)
            if (!e->Available) drops.push_back(e->ObjectInPool);
        return drops;
    }
    // A dropped bone carries no item, so a non-null item is what tells loot from bones.
    int LootCount() const {
        int n = 0;
        for (DroppedObject_BM* d : Drops()) n += d->processedItem.IndexedItem != nullptr;
        return n;
    }
    static const engine::Sprite* Picture(const DroppedObject_BM* d) { return d->SpriteRenderer->sprite; }
    static float Scale(const DroppedObject_BM* d) { return d->transform().localScale().x; }
    // Makes the drops available again; loops call it after each death so that the next round
    // counts only its own drops.
    void ReturnAll() { pool->ClearPool(); }

    engine::Engine engine;
    engine::GameObject* lootTemplate = nullptr;
    engine::Transform* root = nullptr;
    Character_BM* enemy = nullptr;
    DroppedObjectsPool* pool = nullptr;
    engine::Sprite oreIcon;
    // Pictures one unit across: a drop's scale is then its world size.
    engine::Sprite boneSprites[2];
    engine::Sprite* boneA = &boneSprites[0];
    engine::Sprite* boneB = &boneSprites[1];
};

TEST_F(EnemyDeathTest, AFirstPlayDropsEveryEntryOfTheUnitsListAsItsOwnCopyThenItsBones) {
    // The unit has 2 list entries and 2 bones, so 4 objects are expected, with the 2 ore
    // travelling as one object of quantity 2.
    enemy->actualDefinition->DroppedObjects.DroppedItems = {{ore, 2}, {jewel, 1}};
    enemy->actualDefinition->DroppedObjects.DroppedBones = {boneA, boneB};
    manager.EnemyDeath(enemy, nullptr, 10.0f);
    enemy->actualDefinition->DroppedObjects.DroppedItems[0].Quantity = 99;  // the drop keeps what it was given

    const std::vector<DroppedObject_BM*> drops = Drops();
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(drops[0]->processedItem.IndexedItem, ore);
    EXPECT_EQ(drops[0]->processedItem.Quantity, 2);
    EXPECT_EQ(drops[1]->processedItem.IndexedItem, jewel);
    EXPECT_FLOAT_EQ(Scale(drops[0]), 0.7f / 2 * ore->DropScaleCoef) << "its icon two units across, at 0.7";
    EXPECT_EQ(Picture(drops[0]), &oreIcon);
    EXPECT_EQ(Picture(drops[1]), nullptr) << "no icon and no sprite given";
    EXPECT_EQ(Picture(drops[2]), boneA);
    EXPECT_EQ(Picture(drops[3]), boneB);
    for (int i : {2, 3}) {
        EXPECT_EQ(drops[i]->processedItem.IndexedItem, nullptr);
        // The bone pictures are one unit across, so the factor of 0.4 is the scale itself, while
        // the two-unit ore icon above halves its factor.
        EXPECT_FLOAT_EQ(Scale(drops[i]), 0.4f);
    }
    for (DroppedObject_BM* d : drops) {
        EXPECT_FLOAT_EQ(d->transform().position().x, 4.0f) << "each leaves from the unit";
        EXPECT_EQ(d->droppedObjectsPool, pool);
    }
}

TEST_F(EnemyDeathTest, AReplayDropsLootAboutHalfTheTimeReproduciblyButBonesAlways) {
    enemy->actualDefinition->DroppedObjects.DroppedItems = {{ore, 1}};
    enemy->actualDefinition->DroppedObjects.DroppedBones = {boneA};
    Globals_BM::ReplayingLocation = true;
    auto run = [&](std::uint64_t seed) {
        // Every run seeds the global generator again, so two runs with the same seed draw the same
        // sequence and can be compared.
        engine::Random::Global().Seed(seed);
        int loot = 0, bones = 0;
        for (int i = 0; i < 400; ++i) {
            manager.EnemyDeath(enemy, nullptr, 1.0f);
            loot += LootCount();
            // Everything dropped that is not loot counts as a bone. With one bone in the
            // definition, 400 deaths must give exactly 400.
            bones += static_cast<int>(Drops().size()) - LootCount();
            ReturnAll();
        }
        EXPECT_EQ(bones, 400);
        return loot;
    };
    const int loot = run(7);
    // An even chance gives 200 on average with a standard deviation of 10, so these limits lie
    // five deviations away and still catch a clearly different rate.
    EXPECT_GT(loot, 150);
    EXPECT_LT(loot, 250);
    EXPECT_EQ(run(7), loot) << "the same seed replays the same drops";
}

TEST_F(EnemyDeathTest, WithoutItsOwnListOrASourceLocationAUnitDropsOnlyBones) {
    enemy->actualDefinition->DroppedObjects.DroppedBones = {boneA};
    Globals_BM::actualGameMode = GAME_MODE::QUEST;  // no story location finished
    manager.EnemyDeath(enemy, nullptr, 1.0f);
    EXPECT_EQ(LootCount(), 0);
    EXPECT_EQ(Drops().size(), 1u);
}

// Three chests can supply the drop: two from the location's first-play set and one from the basic
// configuration. Each has a single real item, so the item that drops reveals which chest was
// drawn.
TEST_F(EnemyDeathTest, WithoutItsOwnListAUnitDropsOneResourceFromTheSourceLocationsFirstPlayChests) {
    auto& r = engine::AssetRegistry::Instance();
    auto chestOf = [&](const char* name, IndexedItem* item, int weight) {
        auto* chest = r.Create<ChestContents>(name);
        // The empty entry carries the largest weight on purpose. If it counted, many draws would
        // pick it and the expected single drop per death would fail.
        chest->ProcessedItems = {{nullptr, 50}, {item, weight}};  // an empty entry weighs nothing
        return chest;
    };
    auto* location = r.Create<Location_BM>("Story1");
    location->Index = 1;
    location->ChestsFirstPlay.ChestBasic = chestOf("Gold", gold, 5);
    location->ChestsFirstPlay.ChestResourcesPotion = chestOf("Potions", potion, 3);
    basic->AllEquipmentResourcesChest = chestOf("Equipment", ore, 4);
    // SetUp publishes this configuration only through Globals_BM; the test also makes it reachable
    // through Globals.
    Globals::Config_basic = basic;
    auto* story = r.Create<IndexedItemCollection>("Story");
    story->Index = 1;
    story->Collection.push_back(location);
    collections->LocationsCollections = {story};
    Load();

    // The current location in the story; the last finished story location in a quest.
    struct Case {
        GAME_MODE mode;
        int finished;
        bool drops;
    } cases[] = {{GAME_MODE::MAIN_STORY, 0, true}, {GAME_MODE::QUEST, 1, true}, {GAME_MODE::QUEST, 0, false}};
    // The story case has a current location and none finished, while the quest cases have no
    // current location. Each mode can therefore find the source location in just one way.
    for (const Case& c : cases) {
        Globals_BM::actualGameMode = c.mode;
        Globals_BM::SetActualLocation(c.mode == GAME_MODE::MAIN_STORY ? location : nullptr);
        Globals::GameStats->FinishedLocations[0] = c.finished;
        engine::Random::Global().Seed(3);
        std::map<IndexedItem*, int> seen;
        for (int i = 0; i < 200; ++i) {
            manager.EnemyDeath(enemy, nullptr, 1.0f);
            for (DroppedObject_BM* d : Drops()) {
                ASSERT_NE(d->processedItem.IndexedItem, nullptr);
                // The chest weights of 5, 3 and 4 are not amounts; whichever item is drawn, a
                // single one drops.
                EXPECT_EQ(d->processedItem.Quantity, 1);
                ++seen[d->processedItem.IndexedItem];
            }
            ReturnAll();
        }
        if (!c.drops) {
            EXPECT_TRUE(seen.empty()) << "no finished story location: nothing drops";
            continue;
        }
        // The size is checked before the lookups below, because indexing the map with a missing
        // key would add an entry.
        EXPECT_EQ(seen.size(), 3u) << "every chest is drawn now and then";
        // The unit has no bones or list of its own here, so 200 deaths give 200 items, one for
        // each.
        EXPECT_EQ(seen[gold] + seen[potion] + seen[ore], 200);
        // Gold has the highest weight inside its chest but is alone there, so its rarity comes
        // from the choice between chests.
        EXPECT_LT(seen[gold], seen[ore]) << "the gold chest is the rarest";
    }
}

}  // namespace
