// The run state: which location comes next in a chain, the numbering of the chains, the
// sorting of the resource catalogue, the screen measured with the game camera and the
// encounter placed from its edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "support/StaticsReset.h"

namespace {

// Checks the global run state against small chains of locations built in memory. SetUp registers a
// story chain of five and a side chain of two and gives each one element in FinishedLocations.
// Most tests then call the Initialize helper, which numbers the chains, and that number decides
// which element a chain reads. The tests change the finished values, the resource catalogue or the
// camera and read the results back through Globals_BM. All of this lives in statics, so they are
// reset before and after each test.
class Globals_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        auto& r = engine::AssetRegistry::Instance();
        collections = r.Create<Config_collections>("Config_collections");
        basic = r.Create<Config_basic>("Config_basic");
        Globals::Config_collections = collections;
        story = Chain("Story", 5);
        side = Chain("Side", 2);
        collections->LocationsCollections = {story, side};
        // The pointer refers to the shared stats object itself, so a test that writes through
        // stats changes what Globals_BM reads.
        stats = &Globals::GameStatsOrCreate();
        stats->FinishedLocations = {0, 0};
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Gives the locations the indices 1 to n but leaves the chain's own Index and the links back
    // to the chain unset, since filling those in is what Initialize is tested for.
    IndexedItemCollection* Chain(const std::string& name, int locations) {
        auto& r = engine::AssetRegistry::Instance();
        auto* chain = r.Create<IndexedItemCollection>(name);
        for (int i = 1; i <= locations; ++i) {
            auto* location = r.Create<Location_BM>(name + std::to_string(i));
            location->Index = i;
            chain->Collection.push_back(location);
        }
        return chain;
    }
    // The cast is unchecked, so use this only on chains filled with Location_BM items.
    Location_BM* At(IndexedItemCollection* chain, int index) {
        return static_cast<Location_BM*>(chain->GetItemByIndex(index));
    }
    // Hands over only the basic config and the encounters, the latter null in every call here; the
    // chains and resources are reached through Globals::Config_collections, set in SetUp.
    void Initialize() {
        Globals_BM::Initialize(basic, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, encounters, nullptr,
                               nullptr, {}, {}, {}, {}, nullptr);
    }

    Config_collections* collections = nullptr;
    Config_basic* basic = nullptr;
    Config_encounters_BM* encounters = nullptr;
    IndexedItemCollection* story = nullptr;
    IndexedItemCollection* side = nullptr;
    GameStats* stats = nullptr;
};

TEST_F(Globals_BMTest, TheNextLocationFollowsTheLastOneFinished) {
    Initialize();
    struct Case {
        int finished;
        int next;
        bool isLast;
    };
    const Case cases[] = {
        {0, 1, false},
        {2, 3, false},
        {5, 5, true},
        {9, 5, false},  // a value that names no location gives the last one, not the last flag
    };
    for (const Case& c : cases) {
        stats->FinishedLocations[0] = c.finished;
        // Starting from the opposite of the expected flag makes the check fail if the call leaves
        // isLast untouched.
        bool isLast = !c.isLast;
        EXPECT_EQ(Globals_BM::GetNextLocationMainStory(isLast), At(story, c.next)) << "finished " << c.finished;
        EXPECT_EQ(isLast, c.isLast) << "finished " << c.finished;
    }

    // Each chain reads its own element.
    stats->FinishedLocations = {0, 1};
    bool isLast = true;
    // The side chain is number 2 and reads the second element, 1, so location 2 is next. It is the
    // chain's last, yet the flag stays false, because the flag is raised only once the last
    // location is itself finished.
    EXPECT_EQ(Globals_BM::GetNextLocation(side, isLast), At(side, 2));
    EXPECT_FALSE(isLast);

    IndexedItemCollection empty;
    // An empty chain and a null one both give no location, so callers must be ready for null.
    EXPECT_EQ(Globals_BM::GetNextLocation(&empty, isLast), nullptr);
    EXPECT_EQ(Globals_BM::GetNextLocation(nullptr, isLast), nullptr);
}

TEST_F(Globals_BMTest, TheLastFinishedLocationIsTheOneTheChainsValueNames) {
    Initialize();
    // Zero means nothing has been finished in the chain yet.
    EXPECT_EQ(Globals_BM::GetLastFinishedLocation(story), nullptr);
    stats->FinishedLocations[0] = 3;
    EXPECT_EQ(Globals_BM::GetLastFinishedLocation(story), At(story, 3));
    stats->FinishedLocations[0] = 9;
    // Unlike GetNextLocation, which falls back to the chain's last location for 9, this lookup
    // gives null for a value that names no location.
    EXPECT_EQ(Globals_BM::GetLastFinishedLocation(story), nullptr);
}

TEST_F(Globals_BMTest, InitializeNumbersTheChainsAndLinksEveryLocationToItsChain) {
    story->Collection.insert(story->Collection.begin() + 1, nullptr);  // an empty entry is skipped
    Initialize();
    // A chain's number is its place in LocationsCollections counted from one, so reordering that
    // list would change which finished value each chain reads.
    EXPECT_EQ(story->Index, 1);
    EXPECT_EQ(side->Index, 2);
    // Location 4 sits behind the null entry, which shows that linking carries on past the gap
    // instead of stopping there.
    EXPECT_EQ(At(story, 4)->Collection(), story);
    EXPECT_EQ(At(side, 2)->Collection(), side);
    // The main story is the first chain in the list, and its ends become the first and last
    // main-story locations.
    EXPECT_EQ(Globals_BM::firstLocationMainStory, At(story, 1));
    EXPECT_EQ(Globals_BM::lastLocationMainStory, At(story, 5));

    // The chain's number is what Finished reads.
    stats->FinishedLocations = {0, 2};
    // Side is number 2 and its element holds 2, so its location 2 counts as finished; the story's
    // element is 0, so not even its first location does.
    EXPECT_TRUE(At(side, 2)->Finished());
    EXPECT_FALSE(At(story, 1)->Finished());
}

TEST_F(Globals_BMTest, ResourcesAreSortedIntoTheSubListOfTheirFamilyOnce) {
    auto& r = engine::AssetRegistry::Instance();
    // Pointers to the config's fields, not to the lists, so that the loop below can fill each
    // field with a new list.
    IndexedItemCollection** subLists[] = {&basic->PlasticValuablesCollection, &basic->OresCollection,
                                          &basic->MineralsCollection,         &basic->CrystalsCollection,
                                          &basic->PlantsCollection,           &basic->IngredientsCollection};
    for (IndexedItemCollection** list : subLists) *list = r.Create<IndexedItemCollection>("sub-list");
    collections->ResourceValuablesCollection = r.Create<IndexedItemCollection>("Resources");
    std::vector<ResourceValuable_BM*> byType;
    // One resource for each type from 0 to 10, so that byType[n] is the resource of type n.
    for (int type = 0; type <= 10; ++type) {
        auto* resource = r.Create<ResourceValuable_BM>("Resource" + std::to_string(type));
        resource->Index = type + 1;
        resource->ResourceType = static_cast<RESOURCE_TYPE_BM>(type);
        byType.push_back(resource);
        collections->ResourceValuablesCollection->Collection.push_back(resource);
    }
    // A plain item and a null entry at the end of the catalogue must both be passed over by the
    // sorting.
    auto* notAResource = r.Create<IndexedItem>("NotAResource");
    collections->ResourceValuablesCollection->Collection.push_back(notAResource);
    collections->ResourceValuablesCollection->Collection.push_back(nullptr);

    Initialize();
    Initialize();  // a second run starts the sub-lists afresh

    using Items = std::vector<IndexedItem*>;
    // Four types share the plastic list, in catalogue order with type 3 left out. Had the second
    // run added to the first, the list would hold eight entries.
    EXPECT_EQ(basic->PlasticValuablesCollection->Collection, (Items{byType[0], byType[1], byType[2], byType[4]}));
    EXPECT_EQ(basic->OresCollection->Collection, (Items{byType[5]}));
    EXPECT_EQ(basic->MineralsCollection->Collection, (Items{byType[6]}));
    EXPECT_EQ(basic->CrystalsCollection->Collection, (Items{byType[7]}));
    EXPECT_EQ(basic->IngredientsCollection->Collection, (Items{byType[8]}));
    EXPECT_EQ(basic->PlantsCollection->Collection, (Items{byType[9]}));
    // The common plastic and OTHER belong to no sub-list.
    for (IndexedItemCollection** list : subLists) {
        const Items& items = (*list)->Collection;
        EXPECT_EQ(std::count(items.begin(), items.end(), byType[3]), 0);
        EXPECT_EQ(std::count(items.begin(), items.end(), byType[10]), 0);
    }
}

TEST_F(Globals_BMTest, TheScreenIsMeasuredWithTheGameCameraAndPlacesTheEncounter) {
    // A value no measurement below gives, so an unwanted change would show.
    Globals_BM::ScreenWorldHalfWidth = 3;
    Initialize();
    EXPECT_FLOAT_EQ(Globals_BM::ScreenWorldHalfWidth, 3) << "without a game camera the size stays";

    engine::Engine running;
    engine::Scene scene(0, "test");
    engine::GameObject* cameraObject = scene.CreateObject("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is the half height, and the half width is that times the aspect: 5 *
    // 16 / 9 is about 8.89.
    camera->orthographicSize = 5;
    camera->aspect = 16.0f / 9.0f;
    Globals::GameCamera = camera;
    Initialize();
    EXPECT_NEAR(Globals_BM::ScreenWorldHalfWidth, 8.89f, 0.01f);
    EXPECT_FLOAT_EQ(Globals_BM::ScreenWorldHalfHeight, 5);

    cameraObject->transform().SetPosition({10, 2, 0});
    // A round half width replaces the measured one to keep the sums simple. With the camera at
    // (10, 2) and the half height still 5, the edges are 10 - 4 = 6, 10 + 4 = 14, 2 + 5 = 7 and 2
    // - 5 = -3.
    Globals_BM::ScreenWorldHalfWidth = 4;
    EXPECT_FLOAT_EQ(Globals_BM::ScreenEdgeLeftX(), 6);
    EXPECT_FLOAT_EQ(Globals_BM::ScreenEdgeRightX(), 14);
    EXPECT_FLOAT_EQ(Globals_BM::ScreenEdgeTopY(), 7);
    EXPECT_FLOAT_EQ(Globals_BM::ScreenEdgeBottomY(), -3);

    encounters = engine::AssetRegistry::Instance().Create<Config_encounters_BM>("Config_encounters_BM");
    encounters->SpawnOffsetMID = {2, -1, 5};
    encounters->SpawnOffsetEND = {-3, 1, 0};
    // Set directly, because the last Initialize ran before this config was created.
    Globals_BM::Config_encounters_BM = encounters;
    Globals_BM::RefreshEncounterPos(ENCOUNTER_PHASE_BM::MID_GAME);
    // x is the right edge plus the offset, 14 + 2 = 16. y is the offset's alone, without the
    // camera's height of 2, and the offset's z of 5 is dropped.
    EXPECT_EQ(Globals_BM::actualEncounterPos, (engine::Vec3{16, -1, 0}));
    Globals_BM::RefreshEncounterPos(ENCOUNTER_PHASE_BM::END_GAME);
    // A negative offset puts the encounter inside the edge: 14 - 3 = 11.
    EXPECT_EQ(Globals_BM::actualEncounterPos, (engine::Vec3{11, 1, 0}));
    Globals_BM::RefreshEncounterPos(static_cast<ENCOUNTER_PHASE_BM>(7));
    EXPECT_EQ(Globals_BM::actualEncounterPos, (engine::Vec3{11, 1, 0})) << "another phase leaves it";
    // The camera belongs to the local scene, which is destroyed when the test body ends and so
    // before TearDown; the global pointer must not outlive it.
    Globals::GameCamera = nullptr;
}

TEST_F(Globals_BMTest, SettingALocationSetsItsArea) {
    auto* moor = engine::AssetRegistry::Instance().Create<Area_BM>("Moor");
    At(story, 2)->Area = moor;
    Globals_BM::SetActualLocation(At(story, 2));
    EXPECT_EQ(Globals_BM::ActualArea, moor);
    Globals_BM::SetPreviousLocation(At(story, 2));
    EXPECT_EQ(Globals_BM::PreviousArea, moor);
    Globals_BM::SetActualLocation(At(story, 1));
    // Location 1 was given no area, so the actual area becomes null instead of keeping the moor,
    // while the previous location stays as it was.
    EXPECT_EQ(Globals_BM::ActualArea, nullptr);
    EXPECT_EQ(Globals_BM::PreviousLocation(), At(story, 2));
}

}  // namespace
