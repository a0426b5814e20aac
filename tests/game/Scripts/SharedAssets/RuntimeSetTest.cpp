/*
 * Checks how a runtime set keeps its list: Add ignores a member already present, Remove takes out
 * the first match, and creating an asset that already holds members runs its Clear. Two helper
 * sets make that last step visible, one by counting clears and the other by filling its list in
 * its constructor. The fixture resets the statics around each test because the registry is a
 * single instance shared by them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/SharedAssets/IndexedItemRuntimeSet.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/SharedAssets/ProcessedItemsRuntimeSet.h"
#include "Scripts/SharedAssets/RuntimeSet.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/SharedAssets/ValuablesRuntimeSet.h"
#include "engine/core/Asset.h"
#include "support/StaticsReset.h"

namespace {

// Counts the clears, so the one made when the asset is loaded shows.
class CountingSet : public RuntimeSet<int> {
public:
    int clears = 0;
    void Clear() override {
        ++clears;
        RuntimeSet::Clear();
    }
};

// Comes up holding members, as a set carried over from an earlier run would.
class LeftoverSet : public CountingSet {
public:
    // The list is filled during construction, so the members are already there when Create comes
    // to load the asset.
    LeftoverSet() { Collection = {7, 8}; }
};

class RuntimeSetTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override { testsupport::ResetAllStatics(); }
};

TEST_F(RuntimeSetTest, MembersAreAddedOnceAndRemovedByTheirFirstOccurrence) {
    auto* set = engine::AssetRegistry::Instance().Create<CountingSet>("set");
    set->Add(1);
    set->Add(2);
    set->Add(1);
    EXPECT_EQ(set->Collection, (std::vector<int>{1, 2}));
    set->Remove(3);
    EXPECT_EQ(set->Collection, (std::vector<int>{1, 2})) << "an absent member is ignored";

    set->Collection.push_back(1);  // users may write the list directly
    // The list is now 1, 2, 1. Dropping the first match leaves 2, 1, while dropping every match
    // would leave only 2.
    set->Remove(1);
    EXPECT_EQ(set->Collection, (std::vector<int>{2, 1}));
    set->Clear();
    EXPECT_TRUE(set->Collection.empty());
}

TEST_F(RuntimeSetTest, LoadingTheAssetEmptiesAFilledSetThroughItsClear) {
    auto& registry = engine::AssetRegistry::Instance();
    auto* leftover = registry.Create<LeftoverSet>("leftover");
    EXPECT_TRUE(leftover->Collection.empty());
    EXPECT_EQ(leftover->clears, 1);
    auto* fresh = registry.Create<CountingSet>("fresh");
    EXPECT_EQ(fresh->clears, 0) << "an empty set is left alone";
}

TEST_F(RuntimeSetTest, TheItemSetsHoldTheirMembersThemselvesNotTheirContents) {
    auto& registry = engine::AssetRegistry::Instance();
    auto* records = registry.Create<ProcessedItemsRuntimeSet>("records");
    ProcessedIndexedItem first(nullptr, 3), second(nullptr, 3);  // alike, yet two records
    records->Add(&first);
    records->Add(&second);
    records->Add(&first);
    // The second record has equal contents but its own address, so it is kept; the third Add
    // repeats a listed pointer and changes nothing.
    EXPECT_EQ(records->Collection, (std::vector<ProcessedIndexedItem*>{&first, &second}));
    auto* items = registry.Create<IndexedItemRuntimeSet>("items");
    auto* valuables = registry.Create<ValuablesRuntimeSet>("valuables");
    Valuable gold;
    items->Add(&gold);
    valuables->Add(&gold);
    valuables->Remove(&gold);
    // One object may sit in two sets, and removing it from one leaves the other as it was.
    EXPECT_EQ(items->Collection.size(), 1u);
    EXPECT_TRUE(valuables->Collection.empty());
}

}  // namespace
