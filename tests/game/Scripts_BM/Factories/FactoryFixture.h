/*
 * Builds the catalogue, configs and event channels once in SetUp, then lets Start create a scene
 * with one Factory_BM, its stats and its state check. Tests change capacities, perks or the store
 * and call Start again to see the factory pick them up. Give and the reward event share one
 * listener, which passes items to the valuables manager unless refuseRewards is set. Time moves
 * only through Advance, and Queued, Stored and Remaining read the result back from the factory.
 */
#pragma once
// One factory over a small catalogue and an in-memory store, on a wall clock that stands
// still until the test moves it. The item-reward channel goes to the real handler, so every
// payment and credit lands in the store. A restart makes a new progress record and a new
// factory over the same store, as a new run of the game does.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../SharedAssets/Valuables/ValuableFixture.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "Scripts_BM/Factories/FactoryStats_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Managers/ValuablesManager_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "support/FakeWallClock.h"

class FactoryFixture : public ValuableFixture {
public:
    void SetUp() override {
        // The base set-up comes first because the collections filled below belong to it.
        ValuableFixture::SetUp();
        engine::WallClock::SetCurrent(&clock);
        // Set explicitly so that the times expected by tests follow from values visible here.
        GlobalParameters::ProductBaseCraftingTime = 240;
        GlobalParameters::ChronoCrystalShiftTimeInMinutes = 4;
        GlobalParameters::ChronoCrystalsCoolDownInMinutes = 120;
        auto& r = engine::AssetRegistry::Instance();

        gold = Add<Currency>(collections->CurrenciesCollection, 1, "Gold");
        // bag and bag2 are different items of the same resource type, which lets a test tell
        // matching by type from matching by item.
        bag = Resource(1, "Bag", RESOURCE_TYPE_BM::PLA_BAG);
        cup = Resource(2, "Cup", RESOURCE_TYPE_BM::PLA_CUP);
        bag2 = Resource(3, "OtherBag", RESOURCE_TYPE_BM::PLA_BAG);
        ore = Resource(4, "Ore", RESOURCE_TYPE_BM::ORE);
        pellet = Resource(5, "Pellet", RESOURCE_TYPE_BM::PLA_SEMIPRODUCT);  // takes no time to make
        pellet->ResourceRequirements = {ResourceRequirements(ore, 1, 0)};
        lantern = Add<ProductValuable_BM>(collections->ProductValuablesCollection, 1, "Lantern");  // 240 s
        lantern->ResourceRequirements = {ResourceRequirements(ore, 2, 0)};
        // The plastic requirement names no item, only the quantity 3, in contrast to the ore
        // requirement above it.
        lantern->RequiredPlastics = ResourceRequirements(nullptr, 3, 0);
        plans = Add<Blueprint>(collections->BlueprintsCollection, 1, "Plans");
        plans->DecodeTimeAddon = 100;
        plans->ResourceRequirements = {ResourceRequirements(ore, 1, 0)};

        basic = r.Create<Config_basic>("Config_basic");
        basic->PlasticValuablesCollection = r.Create<IndexedItemCollection>("Plastics");
        // The pellet counts as a plastic as well as being something the factory makes; ore is left
        // out.
        basic->PlasticValuablesCollection->Collection = {bag, cup, bag2, pellet};
        Globals::Config_basic = basic;
        // Both globals must point to the same config, since code may read it through either.
        Globals_BM::Config_basic = basic;

        events = r.Create<Config_events>("Config_events");
        events->ItemRewardEvent = r.Create<ProcessedIndexedItemEvent>("ItemRewardEvent");
        events->GlobalMessageEvent = r.Create<GlobalMessageEvent>("GlobalMessageEvent");
        Globals::Config_events = events;
        rewardListener.AddListener([this](ProcessedIndexedItem* item, int multiplier, bool consumed) {
            // Returning here means that nothing is stored or paid, while the event itself is still
            // raised as usual.
            if (refuseRewards) return;
            valuables.ValuableCollected(item, multiplier, consumed);
        });
        events->ItemRewardEvent->RegisterListener(&rewardListener);
        messageListener.AddListener(
            [this](const std::string& text, ProcessedIndexedItem*) { messages.push_back(text); });
        events->GlobalMessageEvent->RegisterListener(&messageListener);

        factoriesConfig = r.Create<Config_factories_BM>("Config_factories_BM");
        factoriesConfig->PerksCollection = r.Create<IndexedItemCollection>("Perks");
        Globals_BM::Config_factories_BM = factoriesConfig;
        products = r.Create<IndexedItemCollection>("Made");
        // Products and recipes are kept in separate collections, and Start hands both to the
        // factory, so it can make lanterns and pellets and decode plans.
        products->Collection = {lantern, pellet};
        recipes = r.Create<IndexedItemCollection>("Decoded");
        recipes->Collection = {plans};
        Start();
    }
    void TearDown() override {
        // The scene goes first, so the factory's components are destroyed while the clock and the
        // catalogue they refer to still exist. The clock is then unset, because it is a member of
        // this fixture.
        scene.reset();
        engine::WallClock::SetCurrent(nullptr);
        ValuableFixture::TearDown();
    }

    // A perk of the catalogue (levels: value and gold price each).
    FactoryPerk_BM* Perk(int index, FACTORY_PERK_TYPE type, std::vector<std::pair<int, int>> levels) {
        auto* perk = engine::AssetRegistry::Instance().Create<FactoryPerk_BM>("Perk" + std::to_string(index));
        perk->Index = index;
        perk->PerkType = type;
        // Each pair is value first, then price: {{10, 5}, {20, 8}} gives a first level of value 10
        // for 5 gold and a second of value 20 for 8 gold.
        for (auto [value, price] : levels) {
            FactoryPerk_BM::FactoryPerkLevel level;
            level.Value = value;
            level.Price = price;
            level.RequiredValuable = gold;
            perk->FactoryPerkLevels.push_back(level);
        }
        // The perk joins both the catalogue and the list that Start gives to the factory. A
        // factory already running does not get it from here, so call Start after adding perks.
        factoriesConfig->PerksCollection->Collection.push_back(perk);
        perks.push_back(perk);
        return perk;
    }

    // A run of the game: the record loads from the store and the factory initialises
    // (unlocked unless told otherwise) and evaluates once, as at start.
    void Start(bool unlocked = true) {
        // The old factory is destroyed before its record is dropped and before a new one is made,
        // so two factories never run over the same store.
        scene.reset();
        Globals::GameStats = nullptr;  // a new record, as a new run has
        scene = std::make_unique<engine::Scene>(0, "factories");
        engine::GameObject* object = scene->CreateObject("Factory");
        factory = object->AddComponent<Factory_BM>();
        stats = object->AddComponent<FactoryStats_BM>();
        check = object->AddComponent<FactoriesCheckState_BM>();
        factory->Index = 1;
        factory->FactoryStats = stats;
        factory->FactoriesCheckState = check;
        factory->ProducedItemsCollections = {products, recipes};
        factory->FactoryPerks = perks;
        // Capacities are taken from the fixture's members at this point, so a test has to change
        // them before calling Start.
        stats->StorageCapacityDefault = storageCapacity;
        stats->ProductionCapacityDefault = productionCapacity;
        // Bags and cups are accepted and bottles are listed but refused, which gives tests both an
        // accepted and a rejected plastic.
        stats->PlasticEfficiencies = {{RESOURCE_TYPE_BM::PLA_BAG, true},
                                      {RESOURCE_TYPE_BM::PLA_CUP, true},
                                      {RESOURCE_TYPE_BM::PLA_BOTTLE, false}};
        // Replaces the whole list, so no pointer to the factory of the previous run remains in it.
        Globals_BM::Factories = {factory};
        GameStats& record = Load();
        // Factory 1 uses slot 0, and level 0 means locked. Only a locked factory is raised to 1
        // and saved; a level reached in an earlier run is kept. Passing false skips this step but
        // does not lock a factory that the store already has as unlocked.
        if (unlocked && record.FactoriesLevels[0] == 0) {
            record.FactoriesLevels[0] = 1;
            record.SaveFactoryLevelEntry(1, true);
        }
        // Everything assigned above must be in place before Initialize, and the evaluation needs
        // an initialised factory.
        factory->Initialize();
        check->EvaluateProduction();
    }

    // Goes through the reward channel instead of writing to the store directly, so it credits
    // nothing while refuseRewards is set.
    void Give(IndexedItem* item, int quantity) {
        ProcessedIndexedItem entry(item, quantity);
        events->ItemRewardEvent->Raise(&entry, 1, false);
    }
    // Returns whether the factory accepted the order. The entry lives only for the duration of the
    // call.
    bool Produce(IndexedItem* item, int quantity, int multiplier = 1) {
        ProcessedIndexedItem entry(item, quantity);
        return factory->StartProduction(&entry, multiplier, false);
    }
    int Queued() const { return factory->InProduction()->GetActiveItemsQuantity(); }
    int Stored() const { return factory->Finished()->GetActiveItemsQuantity(); }
    // Seconds from now to the stored finish time.
    double Remaining() const { return factory->ActualFinishTime().SecondsSince(DateTime::Now()); }
    void Advance(double seconds) {
        // Fractions are cut off, so 1.9 moves the clock by one second and 0.5 does not move it.
        // Moving the clock does not evaluate production by itself.
        clock.Advance(std::chrono::seconds(static_cast<long long>(seconds)));
    }

    // Declared before the scene, so it is destroyed after it.
    testsupport::FakeWallClock clock;
    engine::Engine engine;
    std::unique_ptr<engine::Scene> scene;
    Factory_BM* factory = nullptr;
    FactoryStats_BM* stats = nullptr;
    FactoriesCheckState_BM* check = nullptr;
    // Both capacities are small, so a test can fill the storage or the queue with a few items.
    int storageCapacity = 2;
    int productionCapacity = 2;
    std::vector<FactoryPerk_BM*> perks;

    Currency* gold = nullptr;
    ResourceValuable_BM *bag = nullptr, *cup = nullptr, *bag2 = nullptr, *ore = nullptr, *pellet = nullptr;
    ProductValuable_BM* lantern = nullptr;
    Blueprint* plans = nullptr;
    IndexedItemCollection* products = nullptr;
    IndexedItemCollection* recipes = nullptr;
    Config_basic* basic = nullptr;
    Config_events* events = nullptr;
    Config_factories_BM* factoriesConfig = nullptr;
    ValuablesManager_BM valuables;
    bool refuseRewards = false;  // the reward handler drops everything
    ProcessedIndexedItemResponseList rewardListener;
    GlobalMessageResponseList messageListener;
    // Texts of the global messages in the order they were raised. Start does not clear them, so
    // they accumulate across restarts within a test.
    std::vector<std::string> messages;

private:
    ResourceValuable_BM* Resource(int index, const char* name, RESOURCE_TYPE_BM type) {
        auto* resource = Add<ResourceValuable_BM>(collections->ResourceValuablesCollection, index, name);
        resource->ResourceType = type;
        return resource;
    }
};
