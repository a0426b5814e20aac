// The shop's prices and the parts of a deal that need no screen: the total of an offer,
// what one price unit costs against the holding, the common-plastic split and the reward
// list's growth.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Shop/RewardGenerator.h"
#include "Scripts_BM/Shop/ShopAction.h"
#include "support/StaticsReset.h"

namespace {

// Records every credit that goes through the reward event, in order in portions and summed by item
// in byKind. That makes the deals testable without a screen or a running engine.
class ShopActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        events.ItemRewardEvent = &itemReward;
        itemReward.RegisterListener(&credits);
        // Each credit is expected with a multiplier of 1 and as a gain, so the quantity alone is
        // the amount received.
        credits.AddListener([this](ProcessedIndexedItem* item, int multiplier, bool consumed) {
            EXPECT_EQ(multiplier, 1);
            EXPECT_FALSE(consumed);
            portions.push_back(item->Quantity);
            byKind[item->IndexedItem] += item->Quantity;
        });
        Globals::Config_events = &events;
        // The list of plastics is left for each test to set, because its content is what those
        // tests vary.
        Globals::Config_basic = &basic;
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    Config_events events;
    Config_basic basic;
    ProcessedIndexedItemEvent itemReward;
    ProcessedIndexedItemResponseList credits;
    std::vector<int> portions;
    std::map<IndexedItem*, int> byKind;
};

TEST_F(ShopActionTest, TheTotalPriceAppliesTheMultiplierAndTheDiscountAndRoundsHalfToEven) {
    struct Case {
        int price, quantity, multiplier, discount, expected;
    };
    const Case cases[] = {
        {35, 4, 1, 20, 112},  // 140 less a fifth
        {10, 3, 2, 0, 15},    // the price pays for two units
        {10, 3, 1, 35, 20},   // 19.5 goes to the even 20
        {10, 3, 1, 50, 15},
        {5, 1, 1, 50, 2},     // 2.5 goes to the even 2
        {7, 1, 1, 50, 4},     // 3.5 goes to the even 4
        {12, 5, 1, 35, 39},
        {9, 7, 3, 0, 21},
        {25, 3, 1, 100, 0},
        {40, 0, 1, 20, 0},
        {10, 3, 0, 0, 30},    // a multiplier of 0 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.price << " x " << c.quantity << " / " << c.multiplier << " less "
                                          << c.discount << " %");
        IndexedItem item;
        item.ShopHandlingMultiplier = c.multiplier;
        EXPECT_EQ(ShopAction::GetTotalPrice(&item, c.price, c.quantity, c.discount), c.expected);
    }
}

// A portion is a fifth of the quantity in whole units, but at least 1, and the last one takes what
// is left. So 12 gives six portions of 2, 3 gives three of 1, and 11 gives five of 2 and a final
// 1.
TEST_F(ShopActionTest, CommonPlasticIsCreditedAsRandomPlasticsInPortionsOfAFifth) {
    IndexedItem bag, cup, bottle;
    IndexedItemCollection plastics;
    // The empty place stands between real kinds, so a random draw can hit it and has to pass over
    // it.
    plastics.Collection = {&bag, nullptr, &cup, &bottle};
    basic.PlasticValuablesCollection = &plastics;
    ShopAction action;

    struct Case {
        int quantity;
        std::vector<int> portions;
    };
    for (const Case& c : {Case{12, {2, 2, 2, 2, 2, 2}}, Case{3, {1, 1, 1}}, Case{7, {1, 1, 1, 1, 1, 1, 1}},
                          Case{11, {2, 2, 2, 2, 2, 1}}}) {
        SCOPED_TRACE(c.quantity);
        // The records belong to the fixture, so they are cleared for each case or the portions of
        // the one before would count too.
        portions.clear();
        byKind.clear();
        action.SplitCommonPlastic(c.quantity);
        EXPECT_EQ(portions, c.portions);
        int total = 0;
        // Which kinds are drawn is random, so only their sum is fixed; it must equal the quantity
        // asked for.
        for (const auto& [kind, quantity] : byKind) {
            EXPECT_NE(kind, nullptr) << "an empty place in the list is never credited";
            total += quantity;
        }
        EXPECT_EQ(total, c.quantity);
    }
}

// Covers a list with no places, a list with only empty places and no list at all. A draw repeated
// until it finds a kind would never end on the second.
TEST_F(ShopActionTest, CommonPlasticWithNoPlasticKindCreditsNothingAndReturns) {
    IndexedItemCollection empty, holes;
    holes.Collection = {nullptr, nullptr};
    ShopAction action;
    // The cast gives all three entries the same type, without which the braced list would not
    // compile.
    for (IndexedItemCollection* plastics : {&empty, &holes, static_cast<IndexedItemCollection*>(nullptr)}) {
        basic.PlasticValuablesCollection = plastics;
        action.SplitCommonPlastic(5);  // returns instead of drawing for ever
        EXPECT_TRUE(portions.empty());
    }
}

TEST_F(ShopActionTest, TheRewardListOnlyGrowsAndEachGenerationRefillsItFromTheFront) {
    RewardGenerator::Initialize();
    // Ten entries exist from the start, so the first ten additions reuse them and only the
    // eleventh and twelfth make the list longer.
    ASSERT_EQ(RewardGenerator::RewardProcessedItems.size(), 10u);
    std::vector<IndexedItem> items(12);
    for (IndexedItem& item : items) RewardGenerator::AddProcessedItem(&item, 2);
    EXPECT_EQ(RewardGenerator::RewardProcessedItems.size(), 12u) << "two entries appended past the ten";

    // No catalogue: the bundle is empty but the list keeps its length.
    RewardGenerator::GenerateReward(5, 1, 4, 100, 1, 3, 0, 0, 0, 0, 8, 16);
    EXPECT_EQ(RewardGenerator::RewardProcessedItems.size(), 12u);
    // The bundle is the filled part of the list, so it can be empty while the list still holds 12
    // entries.
    EXPECT_TRUE(RewardGenerator::Bundle().empty());
    // The next addition lands in the first entry, which shows that the generation moved the
    // filling position back to the front.
    RewardGenerator::AddProcessedItem(&items[3], 1);
    EXPECT_EQ(RewardGenerator::RewardProcessedItems.front().IndexedItem, &items[3]);
}

}  // namespace
