/*
 * Appends entries to a scroll list from three sources: products held by the player, offers stored
 * in GameStats and item collections filtered by their shop state. Each entry carries the handler
 * for its tap, which passes the slot's item, or the stored offer found again by index, to
 * ShopAction. Whether a stored offer can be bought is decided while the list is built, so a change
 * in currency shows only after the list is built again.
 */
#include "Scripts_BM/Shop/ShopOffersCreator.h"

#include <cmath>
#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Shop/ItemsOfferedInShop.h"
#include "Scripts_BM/Shop/ShopAction.h"
#include "Scripts_BM/Tools/Helpers_BM.h"

namespace {
const engine::Color kWhite{1, 1, 1, 1};
}  // namespace

void ShopOffersCreator::CreateOfferProducts(ScrollViewController* _scrollViewList) {
    const Config_collections* collections = Globals::Config_collections;
    if (!_scrollViewList || !collections || !collections->ProductValuablesCollection) return;
    for (IndexedItem* product : collections->ProductValuablesCollection->Collection) {
        // Only products actually in stock are listed, each with its full holding as the quantity.
        if (!product || product->Holding() <= 0) continue;
        ScrollViewEntry* entry =
            Helpers_BM::GetScrollViewEntry(_scrollViewList, product, product->Index, product->Holding());
        // Selling fills the second flag and handler pair, while the buying lists below fill the
        // first. The handlers capture this creator by pointer, so it has to outlive the entries
        // that hold them.
        _scrollViewList->AddEntry(entry, product->Icon, 1, QuantityBgrSprite, nullptr, kWhite, nullptr, "",
                                  std::to_string(product->Holding()), "", false, nullptr, true,
                                  [this](ScrollViewSlot* slot) { SlotTappedSellDefault(slot); }, 0);
    }
}

// With both flags set, discounts are not filtered; with one, only the matching offers pass; with
// neither, nothing is added. For example, an offer at 20 percent is skipped for (false, true)
// because its discount is not 0, but listed for (true, true).
void ShopOffersCreator::CreateOfferShopItems(ScrollViewController* _scrollViewList, bool _withDiscount,
                                             bool _withoutDiscount) {
    GameStats* stats = Globals::GameStats;
    if (!_scrollViewList || !stats || (!_withDiscount && !_withoutDiscount)) return;
    for (ItemsOfferedInShop& offer : stats->ItemsOfferedInShop) {
        if (!offer.Active) continue;
        const int d = offer.DiscountPercent;
        const bool both = _withDiscount && _withoutDiscount;
        if (!both && ((_withDiscount && d <= 0) || (_withoutDiscount && d != 0))) continue;
        IndexedItem* item = Helpers_BM::GetItemByIndex(offer.ItemType, offer.ItemIndex);
        // Only resources, potions and blueprints are listed; a currency offer stays stored.
        if (!dynamic_cast<ResourceValuable_BM*>(item) && !dynamic_cast<PotionValuable_BM*>(item) &&
            !dynamic_cast<Blueprint*>(item))
            continue;
        // The entry is given the offer's own Index, not the item's, because SlotTappedBuyShopOffer
        // uses the slot's index to find the stored offer again.
        ScrollViewEntry* entry = Helpers_BM::GetScrollViewEntry(_scrollViewList, item, offer.Index, offer.Quantity);
        SlotButtonTapped buy;
        // An offer the player cannot afford is still listed, but its handler stays empty.
        if (IsPurchasable(item, &offer)) buy = [this](ScrollViewSlot* slot) { SlotTappedBuyShopOffer(slot); };
        _scrollViewList->AddEntry(entry, item->Icon, 1, QuantityBgrSprite, d > 0 ? DiscountSprite : nullptr, kWhite,
                                  nullptr, "", std::to_string(offer.Quantity),
                                  d > 0 ? "-" + std::to_string(d) + " %" : "", true, buy, false, nullptr, 0);
    }
}

void ShopOffersCreator::CreateOfferEquipmentUnlockedForShop(EquipmentDefinition_BM* _equipment,
                                                            ScrollViewController* _scrollViewList,
                                                            int _unlockedForShop) {
    // Equipment qualifies only between two states: made available in the shop, but not yet
    // unlocked.
    if (!_equipment || !_scrollViewList || _equipment->Unlocked() || !_equipment->UnlockedForShop()) return;
    const Character_BM* hero = _equipment->BelongsToHero();
    // The line breaks stay even when no hero owns the equipment, so the class keeps its line in
    // the text.
    const std::string text = (hero ? PlayersManager_BM::GetPlayerName(hero->Index()) : std::string()) + "\n\n\n" +
                             LocalizationManager::Localize("Class_lower") + " " + std::to_string(_equipment->Class);
    ScrollViewEntry* entry = Helpers_BM::GetScrollViewEntry(_scrollViewList, _equipment, _equipment->Index, 1);
    // The last argument is 1 only for the piece whose Index equals the marker passed in: with a
    // marker of 7, the piece with Index 7 gets 1 and one with Index 8 gets 0.
    _scrollViewList->AddEntry(entry, _equipment->Icon, 1, nullptr, nullptr, kWhite, nullptr, text, "", "", true,
                              [this](ScrollViewSlot* slot) { SlotTappedPurchaseDefault(slot); }, false, nullptr,
                              _unlockedForShop == _equipment->Index ? 1 : 0);
}

void ShopOffersCreator::CreateOfferBlueprintsUnlockedForShop(ScrollViewController* _scrollViewList) {
    const Config_collections* collections = Globals::Config_collections;
    if (!_scrollViewList || !collections || !collections->BlueprintsCollection) return;
    for (IndexedItem* item : collections->BlueprintsCollection->Collection) {
        auto* blueprint = dynamic_cast<Blueprint*>(item);
        // Reusable blueprints are left out, and so is one whose status has moved on from
        // StatusLocked, even if it is still flagged for the shop.
        if (!blueprint || blueprint->Reusable || !blueprint->UnlockedForShop() ||
            blueprint->Status() != Blueprint::StatusLocked)
            continue;
        const std::string airship =
            blueprint->Airship ? LocalizationManager::Localize(blueprint->Airship->LocaliseNameKey) : std::string();
        ScrollViewEntry* entry = Helpers_BM::GetScrollViewEntry(_scrollViewList, blueprint, blueprint->Index, 1);
        // Without an airship the name is empty, but its line breaks remain.
        _scrollViewList->AddEntry(entry, blueprint->Icon, 1, nullptr, nullptr, kWhite, nullptr, airship + "\n\n\n\n\n\n\n",
                                  LocalizationManager::Localize("Buy"), "", true,
                                  [this](ScrollViewSlot* slot) { SlotTappedPurchaseDefault(slot); }, false, nullptr, 0);
    }
}

// Compares the rounded price of one unit with the currency held; the offer's quantity plays no
// part. A price of 10 at a discount of 35 gives 65 * 10 / 100 = 6.5, which nearbyint takes to the
// even neighbour 6 in the default rounding mode, so a holding of 6 is enough.
bool ShopOffersCreator::IsPurchasable(const IndexedItem* _shoppedItem, const ItemsOfferedInShop* _itemsOfferredInShop) {
    if (!_shoppedItem) return false;
    int price = 0;
    // Without an offer the full price applies; the price stays 0 when the calculations are not
    // available either.
    int factor = 100;
    if (_itemsOfferredInShop) {
        price = _itemsOfferredInShop->UnitPrice;
        factor = 100 - _itemsOfferredInShop->DiscountPercent;
    } else if (Globals::Config_basic && Globals::Config_basic->Calculations) {
        price = Globals::Config_basic->Calculations->ItemSalePrice(*_shoppedItem);
    }
    const Currency* currency = ShopAction::CurrencyOf(_shoppedItem);
    const float unit = std::nearbyint(static_cast<float>(factor) * static_cast<float>(price) / 100.0f);
    // A missing currency counts as a holding of 0, so a price above 0 then fails.
    return unit <= static_cast<float>(currency ? currency->Holding() : 0);
}

void ShopOffersCreator::SlotTappedSellDefault(ScrollViewSlot* _slot) {
    if (_slot && ShopActionScript) ShopActionScript->SellItem(_slot->ProcessedItemInSlot(), nullptr);
}

void ShopOffersCreator::SlotTappedPurchaseDefault(ScrollViewSlot* _slot) {
    if (_slot && ShopActionScript) ShopActionScript->PurchaseItem(_slot->ProcessedItemInSlot(), nullptr);
}

// The offer is looked up at the moment of the tap instead of being captured when listed, so the
// handler keeps no pointer into the stored offers, which a renewal replaces.
void ShopOffersCreator::SlotTappedBuyShopOffer(ScrollViewSlot* _slot) {
    GameStats* stats = Globals::GameStats;
    if (!_slot || !ShopActionScript || !stats) return;
    ShopActionScript->PurchaseItem(
        nullptr, ItemsOfferedInShop::FindItemOfferedInShop(stats->ItemsOfferedInShop, _slot->IndexInSlot(), false));
}
