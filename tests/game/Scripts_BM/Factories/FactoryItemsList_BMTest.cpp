/*
 * Checks how a factory's item list is kept in memory, saved as parallel integer arrays and rebuilt
 * from them. Every test starts from reset statics, an in-memory store and a factory with Index 2,
 * so a list given a key prefix works under keys such as ItemsFinished_2. Rows reach the store
 * either through Save or by writing the keys directly, and come back when Initialize runs on a
 * fresh list. A list given an empty prefix is used for the purely in-memory operations: adding,
 * grouping and resetting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "support/StaticsReset.h"

namespace {

class FactoryItemsList_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The tools and Globals_BM::Factories receive addresses of fixture members, so TearDown
        // resets the statics while those members still exist.
        LoadSaveTools::SetStore(&store);
        factory.Index = 2;
        // The factory makes products 5 (collection 3) and 7 (collection 2).
        for (auto [collection, product] : {std::pair{3, 5}, std::pair{2, 7}})
            factory.ProducedItems.push_back(Entry(true, collection, product, 1, 60));
        Globals_BM::Factories = {&other, &factory};
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // IndexedItemIndex is not set here; a test that depends on it has to go through AddItem.
    static FactoryProductionItem_BM Entry(bool active, int collection, int product, int quantity, int seconds) {
        FactoryProductionItem_BM entry;
        entry.active = active;
        entry.CollectionIndex = collection;
        entry.ProductionItemIndex = product;
        entry.Quantity = quantity;
        entry.ProductionTimeSeconds = seconds;
        return entry;
    }
    // Sizes the result by the stored length, so element keys left behind a shrunken list do not
    // show up. A -1 in the result would mean an element key that was never written.
    std::vector<int> Stored(const std::string& array) const {
        std::vector<int> values(static_cast<std::size_t>(LoadSaveTools::GetArrayLength(array)));
        LoadSaveTools::LoadIntArray(values, array, -1);
        return values;
    }

    engine::MemoryPreferences store;
    Factory_BM other;
    Factory_BM factory;
};

TEST_F(FactoryItemsList_BMTest, SavingWritesTheActiveEntriesAsFourArraysUnderTheListKey) {
    FactoryItemsList_BM list(&factory);
    list.Initialize(10, "ItemsFinished");
    EXPECT_EQ(list.factoryIndex, 2);
    EXPECT_EQ(list.PrefsKey, "ItemsFinished_2");
    // The inactive middle entry carries nines, which would show up in any array that failed to
    // skip it. The third entry must close the gap and become stored row 2.
    list.FactoryItems = {Entry(true, 1, 4, 2, 480), Entry(false, 9, 9, 9, 9), Entry(true, 2, 7, 1, 240)};

    list.Save(false);
    EXPECT_EQ(store.FlushCount(), 0);
    EXPECT_EQ(Stored("ItemsFinished_2_Collection"), (std::vector<int>{1, 2}));
    EXPECT_EQ(Stored("ItemsFinished_2_Items"), (std::vector<int>{4, 7}));
    EXPECT_EQ(Stored("ItemsFinished_2_Quantities"), (std::vector<int>{2, 1}));
    EXPECT_EQ(Stored("ItemsFinished_2_Times"), (std::vector<int>{480, 240}));
    EXPECT_TRUE(store.HasKey("ItemsFinished_2_Items_001"));

    // Fewer rows later: the length shrinks, the old third row's keys are left as they were.
    list.FactoryItems = {Entry(true, 3, 5, 1, 60)};
    list.Save(true);
    EXPECT_EQ(store.FlushCount(), 1);
    EXPECT_EQ(Stored("ItemsFinished_2_Items"), (std::vector<int>{5}));
    // The 7 came from the third entry, saved as row 2 because the inactive one took no number. It
    // survives under _002 although the length is now 1, so readers must trust the length and not
    // the presence of a key.
    EXPECT_EQ(store.GetInt("ItemsFinished_2_Items_002", -1), 7);

    // A second list object proves that the row comes from the store. Product 5 of collection 3 is
    // among the factory's ProducedItems, which a restored row needs in order to be kept.
    FactoryItemsList_BM reread(&factory);
    reread.Initialize(10, "ItemsFinished");
    ASSERT_EQ(reread.FactoryItems.size(), 1u) << "rows are counted by the stored item length";
    const FactoryProductionItem_BM& row = reread.FactoryItems[0];
    EXPECT_TRUE(row.Active());
    EXPECT_EQ(row.CollectionIndex, 3);
    EXPECT_EQ(row.ProductionItemIndex, 5);
    EXPECT_EQ(row.Quantity, 1);
    EXPECT_EQ(row.ProductionTimeSeconds, 60);
}

TEST_F(FactoryItemsList_BMTest, AListWithoutAKeyIsNeverStored) {
    // With no factory the index falls back to 0, so a key built by mistake would contain _0, which
    // is what the two HasKey checks look for.
    FactoryItemsList_BM scratch(nullptr);
    EXPECT_EQ(scratch.factoryIndex, 0);
    scratch.Initialize(10, "");
    scratch.FactoryItems = {Entry(true, 1, 4, 2, 480)};
    scratch.Save(true);
    EXPECT_FALSE(store.HasKey("_0_Items_LENGTH"));
    EXPECT_FALSE(store.HasKey("ItemsFinished_0_Items_LENGTH"));
    EXPECT_EQ(store.FlushCount(), 1) << "a flush asked for still happens";
}

TEST_F(FactoryItemsList_BMTest, StoredLengthsThatCannotBeRowsReadAsAnEmptyOrCappedList) {
    // Zero and a negative length both have to end as an empty list, without the negative one being
    // used as a size.
    for (int length : {0, -3}) {
        store.SetInt("ItemsInProduction_2_Items_LENGTH", length);
        FactoryItemsList_BM list(&factory);
        list.Initialize(10, "ItemsInProduction");
        EXPECT_TRUE(list.FactoryItems.empty()) << length;
    }
    store.SetInt("ItemsInProduction_2_Items_LENGTH", 2'000'000'000);
    // The capture has to exist before Initialize, since the message about the claimed row count is
    // written while loading.
    engine::LogCapture log;
    FactoryItemsList_BM list(&factory);
    list.Initialize(10, "ItemsInProduction");
    // The capped rows were never written: each reads as product 0 of collection 0, which the
    // factory does not make, so none is kept.
    EXPECT_TRUE(list.FactoryItems.empty());
    EXPECT_TRUE(log.Contains("claims 2000000000 rows"));
}

TEST_F(FactoryItemsList_BMTest, AddingReusesFreeSlotsAndGroupingMergesOneProductOfOneCollection) {
    FactoryItemsList_BM list(&factory);
    list.Initialize(10, "");
    // Slot 1 is inactive and therefore free. Product 4 appears under collections 1 and 2, so
    // grouping that compared the product alone would be caught.
    list.FactoryItems = {Entry(true, 1, 4, 1, 240), Entry(false, 9, 9, 9, 9), Entry(true, 2, 4, 1, 60)};
    list.AddItem(true, nullptr, 3, 5, 1, 30);
    ASSERT_EQ(list.FactoryItems.size(), 3u) << "the free slot is taken before the list grows";
    EXPECT_EQ(list.FactoryItems[1].ProductionItemIndex, 5);
    EXPECT_EQ(list.FactoryItems[1].IndexedItemIndex, -1) << "no item: index -1";
    // The previous call filled the only free slot, so this one has to append, taking the size from
    // 3 to 4.
    list.AddItem(true, nullptr, 3, 6, 1, 30);
    EXPECT_EQ(list.FactoryItems.size(), 4u);

    // Both quantity and time are summed: 1 + 2 = 3 units and 240 + 480 = 720 seconds in the first
    // entry.
    list.AddItemGroupped(Entry(true, 1, 4, 2, 480));  // product 4 of collection 1: merged
    list.AddItemGroupped(Entry(true, 3, 4, 1, 10));   // product 4 of another collection: a row
    EXPECT_EQ(list.FactoryItems[0].Quantity, 3);
    EXPECT_EQ(list.FactoryItems[0].ProductionTimeSeconds, 720);
    EXPECT_EQ(list.FactoryItems[2].Quantity, 1) << "the same product of collection 2 is left alone";
    ASSERT_EQ(list.FactoryItems.size(), 5u);
    EXPECT_EQ(list.GetActiveItemsCount(), 5);
    EXPECT_EQ(list.GetActiveItemsQuantity(), 3 + 1 + 1 + 1 + 1);

    list.Reset();
    EXPECT_EQ(list.FactoryItems.size(), 5u) << "reset entries stay for reuse";
    EXPECT_EQ(list.GetActiveItemsCount(), 0);
    EXPECT_EQ(list.GetActiveItemsQuantity(), 0);
}

TEST_F(FactoryItemsList_BMTest, ARestoredRowOfAProductTheFactoryNoLongerMakesIsDroppedWithALogLine) {
    // Rows: product 5 of collection 3, product 9 (gone), product 7 of collection 2.
    const int collections[] = {3, 3, 2}, items[] = {5, 9, 7}, quantities[] = {1, 4, 2};
    // Rows are numbered from 1 in the store, hence the n - 1 for the arrays. Times of 100, 200 and
    // 300 let the last surviving row be recognised as the original third.
    for (int n = 1; n <= 3; ++n) {
        store.SetInt(LoadSaveTools::ElementKey("ItemsFinished_2_Collection", n), collections[n - 1]);
        store.SetInt(LoadSaveTools::ElementKey("ItemsFinished_2_Items", n), items[n - 1]);
        store.SetInt(LoadSaveTools::ElementKey("ItemsFinished_2_Quantities", n), quantities[n - 1]);
        store.SetInt(LoadSaveTools::ElementKey("ItemsFinished_2_Times", n), 100 * n);
    }
    // The length is written for the Items array alone, because that is the one that decides how
    // many rows are read.
    store.SetInt("ItemsFinished_2_Items_LENGTH", 3);
    engine::LogCapture log;
    FactoryItemsList_BM list(&factory);
    list.Initialize(10, "ItemsFinished");
    ASSERT_EQ(list.FactoryItems.size(), 2u);
    EXPECT_EQ(list.FactoryItems[0].ProductionItemIndex, 5);
    EXPECT_EQ(list.FactoryItems[0].Quantity, 1);
    EXPECT_EQ(list.FactoryItems[1].ProductionItemIndex, 7);
    EXPECT_EQ(list.FactoryItems[1].Quantity, 2);
    EXPECT_EQ(list.FactoryItems[1].ProductionTimeSeconds, 300);
    EXPECT_TRUE(log.Contains("row 2: product 9 of collection 3"));

    // Loading only drops the row in memory; the stored length falls from 3 to 2 with this save.
    list.Save(false);
    EXPECT_EQ(store.GetInt("ItemsFinished_2_Items_LENGTH", -1), 2) << "the next save forgets the row";
}

}  // namespace
