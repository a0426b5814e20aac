/*
 * Checks how a shop offer travels to the preference store and back: the seven key names built from
 * the slot number, which keys a save writes for each of its two flags, and what a load gives when
 * the keys are absent. Both tests work on an in-memory store that has to be handed to
 * LoadSaveTools before an offer is saved or loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/Shop/ItemsOfferedInShop.h"
#include "engine/platform/Preferences.h"
#include "support/StaticsReset.h"

namespace {

class ItemsOfferedInShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        LoadSaveTools::SetStore(&store);
    }
    // Runs before the fixture's members are destroyed, so the statics are reset while store still
    // exists.
    void TearDown() override { testsupport::ResetAllStatics(); }
    engine::MemoryPreferences store;
};

TEST_F(ItemsOfferedInShopTest, ASlotKeepsItsOfferUnderKeysNumberedByTheSlot) {
    ItemsOfferedInShop offer;
    offer.Index = 12;
    const std::vector<std::string> keys = {
        offer.PrefsKeyActive(),   offer.PrefsKeySelling(),   offer.PrefsKeyItemType(),       offer.PrefsKeyItemIndex(),
        offer.PrefsKeyQuantity(), offer.PrefsKeyUnitPrice(), offer.PrefsKeyDiscountPercent()};
    // Active and Selling pad the slot number to three digits and the other five keys to five, so
    // slot 12 gives 012 and 00012.
    EXPECT_EQ(keys, (std::vector<std::string>{"ItemsInShop_Active_012", "ItemsInShop_Selling_012",
                                              "ItemsInShop_ItemType_00012", "ItemsInShop_ItemIndex_00012",
                                              "ItemsInShop_Quantity_00012", "ItemsInShop_UnitPrice_00012",
                                              "ItemsInShop_DiscountPercent_00012"}));

    offer.Active = true;
    offer.Selling = false;
    offer.ItemType = 2;
    offer.ItemIndex = 5;
    offer.Quantity = 3;
    offer.UnitPrice = 40;
    offer.DiscountPercent = 35;
    // With the first flag false only the active key, the first in the list, is written.
    offer.SaveToPrefs(false, false);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.HasKey(keys[i]), i == 0) << keys[i];

    // The first flag adds the remaining keys and the second asks for the flush, so two saves pass
    // before the flush count leaves 0.
    offer.SaveToPrefs(true, false);
    EXPECT_EQ(store.FlushCount(), 0);
    offer.SaveToPrefs(false, true);
    EXPECT_EQ(store.FlushCount(), 1);

    ItemsOfferedInShop loaded;
    loaded.LoadFromPrefs(12);
    EXPECT_EQ(loaded.Index, 12);
    EXPECT_TRUE(loaded.Active);
    // A new offer has Selling set to true, so false here can only come from the store.
    EXPECT_FALSE(loaded.Selling);
    EXPECT_EQ(loaded.ItemType, 2);
    EXPECT_EQ(loaded.ItemIndex, 5);
    EXPECT_EQ(loaded.Quantity, 3);
    EXPECT_EQ(loaded.UnitPrice, 40);
    EXPECT_EQ(loaded.DiscountPercent, 35);
}

TEST_F(ItemsOfferedInShopTest, AnEmptyStoreGivesAnInactiveSlotThatDoesNotSell) {
    ItemsOfferedInShop offer;
    EXPECT_FALSE(offer.Active);
    EXPECT_TRUE(offer.Selling) << "as constructed";
    offer.LoadFromPrefs(1);
    EXPECT_FALSE(offer.Active);
    EXPECT_FALSE(offer.Selling);
    EXPECT_EQ(offer.ItemType + offer.ItemIndex + offer.Quantity + offer.UnitPrice + offer.DiscountPercent, 0);
    store.SetInt("ItemsInShop_Selling_001", 2);
    offer.LoadFromPrefs(1);
    EXPECT_FALSE(offer.Selling) << "true only for 1";
}

}  // namespace
