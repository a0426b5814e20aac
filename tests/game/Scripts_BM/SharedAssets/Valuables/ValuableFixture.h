#pragma once
// A small catalogue made in code, a progress record loaded over an in-memory store, and a
// listener on each item's received notice.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "engine/core/Asset.h"
#include "engine/platform/Preferences.h"
#include "support/StaticsReset.h"

class ValuableFixture : public ::testing::Test {
public:
    void SetUp() override {
        testsupport::ResetAllStatics();
        GlobalParameters::ResetForTests();
        LoadSaveTools::SetStore(&store);
        auto& r = engine::AssetRegistry::Instance();
        collections = r.Create<Config_collections>("Config_collections");
        Globals::Config_collections = collections;
        IndexedItemCollection** lists[] = {
            &collections->CurrenciesCollection,   &collections->ResourceValuablesCollection,
            &collections->ProductValuablesCollection, &collections->PotionValuablesCollection,
            &collections->NPIItemsCollection,     &collections->BlueprintsCollection,
            &collections->ArtefactsCollection,
        };
        for (IndexedItemCollection** list : lists) *list = r.Create<IndexedItemCollection>("list");
    }
    void TearDown() override {
        GlobalParameters::ResetForTests();
        testsupport::ResetAllStatics();
    }

    // An item of kind T with that Index, listed in `list`.
    template <class T> T* Add(IndexedItemCollection* list, int index, std::string name = {}) {
        if (name.empty()) name = "Item" + std::to_string(index);
        T* item = engine::AssetRegistry::Instance().Create<T>(name);
        item->Index = index;
        list->Collection.push_back(item);
        return item;
    }

    // Loads the record: every array takes the length of its collection.
    GameStats& Load() {
        GameStats& stats = Globals::GameStatsOrCreate();
        stats.LoadAll();
        return stats;
    }

    // Records every quantity raised on the valuable's received notice.
    void Listen(Valuable& valuable) {
        auto* channel = engine::AssetRegistry::Instance().Create<IntEvent>(valuable.name() + "Received");
        auto& listener = listeners.emplace_back(std::make_unique<IntResponseList>());
        listener->AddListener([this](int quantity) { received.push_back(quantity); });
        channel->RegisterListener(listener.get());
        valuable.OnReceived = channel;
    }

    engine::MemoryPreferences store;
    Config_collections* collections = nullptr;
    std::vector<std::unique_ptr<IntResponseList>> listeners;
    std::vector<int> received;
};
