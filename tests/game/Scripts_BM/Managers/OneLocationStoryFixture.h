/*
 * Builds a fresh set of game assets for each test, so that code walking the stories finds one
 * story holding one location. SetUp clears the static state first, then points saving at the
 * in-memory store, and only then creates the assets and links story and location in both
 * directions. Tests use the pointers it leaves and attach callbacks through Listen.
 */
#pragma once
// The game's shared assets over an in-memory store, with a one-chain story whose only
// location is number 4, and channel listeners that live as long as the test.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

class OneLocationStoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        LoadSaveTools::SetStore(&store);
        a = &GameAssets::Create();
        auto& r = engine::AssetRegistry::Instance();
        story = r.Create<IndexedItemCollection>("TestStory");
        story->Index = 1;
        location = r.Create<Location_BM>("TestLocation");
        location->Index = 4;
        location->SetCollection(story);
        story->Collection = {location};
        a->collections->LocationsCollections = {story};
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    template <class Channel, class F> void Listen(Channel* channel, F f) {
        auto list = std::make_shared<typename Channel::ListenerType>();
        list->AddListener(std::move(f));
        channel->RegisterListener(list.get());
        // The channel was given a raw pointer, so this copy keeps the list alive once the local
        // owner goes out of scope.
        listeners.push_back(list);
    }

    engine::MemoryPreferences store;
    engine::Engine engine;
    GameAssets* a = nullptr;
    IndexedItemCollection* story = nullptr;
    Location_BM* location = nullptr;
    // Held as void so lists of different channel types fit in one vector; each is still destroyed
    // as its real type.
    std::vector<std::shared_ptr<void>> listeners;
};
