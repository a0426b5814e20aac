#include <gtest/gtest.h>

#include <vector>

#include "Scripts/SharedAssets/RuntimeSet.h"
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

}  // namespace
