// The catalogue's small records: collections found by Index, requirements that grow with
// the level, chest contents that are refilled in place, locations finished by their chain,
// and item names.

#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Location.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Asset.h"
#include "support/StaticsReset.h"

namespace {

// Statics are reset on both sides of each test because the tests share global state: items come
// from the asset registry, and some tests write the game stats or the localization table.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Builds the asset name from the index, so index 6 gives "Item6", which the name test relies
    // on. The registry hands back a plain pointer that the tests never delete.
    IndexedItem* Item(int index) {
        auto* item = engine::AssetRegistry::Instance().Create<IndexedItem>("Item" + std::to_string(index));
        item->Index = index;
        return item;
    }
};

TEST_F(CatalogueTest, ACollectionFindsItemsByIndexPastEmptyEntries) {
    IndexedItemCollection list;
    // An empty collection reports 0 as its highest index.
    EXPECT_EQ(list.GetHighestIndex(), 0);
    EXPECT_EQ(list.GetItemByIndex(1), nullptr);

    IndexedItem* one = Item(1);
    IndexedItem* two = Item(2);
    IndexedItem* five = Item(5);
    IndexedItem* secondTwo = Item(2);
    // The list is out of order and has holes, so a lookup has to compare Index values instead of
    // using them as positions, and has to step over null entries before reading one.
    list.Collection = {nullptr, one, nullptr, five, two, secondTwo};
    EXPECT_EQ(list.GetItemByIndex(5), five);
    EXPECT_EQ(list.GetItemByIndex(2), two) << "the first match wins";
    EXPECT_EQ(list.GetItemByIndex(3), nullptr);
    // Positions count the null entries too, so the first item with Index 2 sits at 4. A miss gives
    // -1 because 0 is a valid position.
    EXPECT_EQ(list.GetItemPositionByIndex(2), 4);
    EXPECT_EQ(list.GetItemPositionByIndex(3), -1);
    EXPECT_EQ(list.GetHighestIndex(), 5);

    list.Clear();
    EXPECT_TRUE(list.Collection.empty());
}

// The expected amount is basic + gain * (level - 1), cut to an int. With basic 3, gain 1.5 and
// level 4 that is 3 + 4.5 = 7.5, so 7.
TEST_F(CatalogueTest, RequiredGrowsFromLevelTwoAndTruncatesTowardZero) {
    struct Case {
        int basic;
        float gain;
        int level;
        int required;
    };
    // In the negative row 3 - 4.5 gives -1.5, where rounding down would give -2 instead of -1. In
    // the last row the sum is near 4e10, beyond int, and C++ leaves such a float conversion
    // undefined, so the limit has to apply before the cast.
    const Case cases[] = {
        {3, 1.5f, 1, 3},   // level 1 ignores the gain
        {3, 1.5f, 0, 3},   // so does any level below 2
        {3, 1.5f, 2, 4},   // 4.5
        {3, 1.5f, 4, 7},   // 7.5
        {3, 0.0f, 9, 3},   // no gain: every level the same
        {3, -1.5f, 4, -1}, // -1.5 truncates toward zero, not down
        {2, 1e10f, 5, 2147483647},  // saturates instead of overflowing
    };
    for (const Case& c : cases) {
        const ResourceRequirements requirement(nullptr, c.basic, c.gain);
        EXPECT_EQ(requirement.Required(c.level), c.required) << c.basic << " + " << c.gain << " at level " << c.level;
    }
}

TEST_F(CatalogueTest, ProcessedItemIsOneRecordRefilledOnEveryCall) {
    IndexedItem* item = Item(4);
    ResourceRequirements requirement(item, 3, 1.5f);
    // Both results are bound as references, so the address check compares the records themselves.
    // A caller that needs the level 1 quantity after asking for level 4 must copy it first, since
    // 3 has become 7 by then.
    ProcessedIndexedItem& first = requirement.ProcessedItem(1);
    EXPECT_EQ(first.IndexedItem, item);
    EXPECT_EQ(first.Quantity, 3);
    ProcessedIndexedItem& second = requirement.ProcessedItem(4);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.Quantity, 7);
}

TEST_F(CatalogueTest, AChestRefillsItsOldEntriesInOrderBeforeItGrows) {
    ChestContents chest;
    IndexedItem* a = Item(1);
    IndexedItem* b = Item(2);
    IndexedItem* c = Item(3);
    chest.ProcessedItems = {{a, 4}, {b, 2}};
    // Reset blanks the entries but keeps their slots, so the size stays 2.
    chest.Reset();
    ASSERT_EQ(chest.ProcessedItems.size(), 2u);
    for (const ProcessedIndexedItem& entry : chest.ProcessedItems) {
        EXPECT_EQ(entry.IndexedItem, nullptr);
        EXPECT_EQ(entry.Quantity, 0);
    }

    // The first two adds fill slots 0 and 1. The third finds no blank slot left and is appended,
    // which takes the size from 2 to 3.
    chest.AddItem({c, 5});
    chest.AddItem({a, 1});
    chest.AddItem({b, 7});
    ASSERT_EQ(chest.ProcessedItems.size(), 3u);
    EXPECT_EQ(chest.ProcessedItems[0].IndexedItem, c);
    EXPECT_EQ(chest.ProcessedItems[0].Quantity, 5);
    EXPECT_EQ(chest.ProcessedItems[1].IndexedItem, a);
    EXPECT_EQ(chest.ProcessedItems[2].IndexedItem, b);
    EXPECT_EQ(chest.ProcessedItems[2].Quantity, 7);

    // The argument is copied, not kept.
    ProcessedIndexedItem reward(a, 9);
    chest.Reset();
    chest.AddItem(reward);
    reward.Quantity = 1;
    EXPECT_EQ(chest.ProcessedItems[0].Quantity, 9);
}

TEST_F(CatalogueTest, ALocationIsFinishedOnceItsChainHasReachedItsIndex) {
    GameStats& stats = Globals::GameStatsOrCreate();
    // A chain's Index counts from 1, so chain 2 reads element 1 of each list: location 3 reached,
    // and sublocation 2. The location is finished because 3 is not below its own Index of 3.
    stats.FinishedLocations = {0, 3};
    stats.FinishedSublocations1 = {0, 2};
    IndexedItemCollection chain;
    chain.Index = 2;
    Location location;
    location.Index = 3;
    location.SetCollection(&chain);
    EXPECT_TRUE(location.Finished());
    EXPECT_EQ(location.FinishedSublocation(), 2);

    // The chain now stands at 2, short of location 3.
    stats.FinishedLocations[1] = 2;
    EXPECT_FALSE(location.Finished());

    // A chain the record has no element for has finished nothing.
    chain.Index = 3;
    EXPECT_FALSE(location.Finished());
    EXPECT_EQ(location.FinishedSublocation(), 0);
    // Index 0 would lead to the element before the first, so it has to be turned away just like an
    // Index past the end.
    chain.Index = 0;
    EXPECT_FALSE(location.Finished());
}

TEST_F(CatalogueTest, NamesAndDescriptionsFallBackToTheAssetNameOnlyWithoutAKey) {
    LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Resource_BogIron", "Bog iron");
    // This text is stored empty on purpose, to tell a key with no text from an item with no key.
    LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Resource_BogIron_Desc", "");
    IndexedItem* item = Item(6);
    EXPECT_EQ(item->LocalisedName(), "Item6");
    EXPECT_EQ(item->LocalisedDescription(), "Item6");

    item->LocalisedKey = "Resource_BogIron";
    item->LocalisedDesc = "Resource_BogIron_Desc";
    EXPECT_EQ(item->LocalisedName(), "Bog iron");
    EXPECT_EQ(item->LocalisedDescription(), "") << "a key with an empty text gives the empty text";
    // Nothing here gives the item a quantity, so its holding reads zero.
    EXPECT_EQ(item->Holding(), 0);
}

}  // namespace
