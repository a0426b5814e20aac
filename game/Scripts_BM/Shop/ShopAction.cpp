/*
 * Runs one shop deal at a time, from opening the dialog to settling it. SellItem or PurchaseItem
 * fixes the direction, unit price, discount and optional stored offer, and then Show sets the item
 * and quantity and fills the window. Each quantity step recomputes the total into
 * currencyProcessedItem, which is the very amount the confirm handlers move. A confirmed deal
 * debits one side, hands over the other, reduces the stored offer and closes the window.
 * Initialize has to run before the first Show, because it records the two window sizes.
 */
#include "Scripts_BM/Shop/ShopAction.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Shop/ItemsOfferedInShop.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The number of pieces one unit price covers. Null items and multipliers of 0 or less count as 1,
// so GetTotalPrice never divides by zero.
int Multiplier(const IndexedItem* item) {
    return item && item->ShopHandlingMultiplier > 0 ? item->ShopHandlingMultiplier : 1;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

const Calculations* Prices() {
    const Config_basic* basic = Globals::Config_basic;
    return basic ? basic->Calculations : nullptr;
}

}  // namespace

// The product is formed in 64 bits so that a large price times quantity does not overflow int.
// Price 25 per 10 pieces, quantity 15 and discount 30 gives 375, 37.5, 2625, 26.25 and finally 26.
// An exact 2.5 becomes 2 under the default rounding mode. Reordering the float steps could change
// a rounded result.
int ShopAction::GetTotalPrice(const IndexedItem* _item, int _unitPrice, int _quantity, int _discountPercent) {
    float total = static_cast<float>(static_cast<long long>(_unitPrice) * _quantity);
    total /= static_cast<float>(Multiplier(_item));
    total *= static_cast<float>(100 - _discountPercent);
    total /= 100.0f;
    return Helpers::SaturateToInt(static_cast<long long>(std::nearbyint(total)));
}

// May return null when neither the item nor the configuration names a currency; the callers here
// then count the holding as 0.
Currency* ShopAction::CurrencyOf(const IndexedItem* _item) {
    if (_item && _item->Currency) return _item->Currency;
    return Globals::Config_basic ? Globals::Config_basic->DefaultCurrency : nullptr;
}

// Takes the window's present size as the larger one, so it must run before RefreshFixedVisuals has
// shrunk the window. The smaller size changes only the height.
void ShopAction::Initialize(Shop_BM* _shopScript) {
    shopScript = _shopScript;
    if (windowRT) {
        windowSizeLarger = windowRT->sizeDelta;
        windowSizeSmaller = {windowSizeLarger.x, WindowSizeSmaller};
    }
}

void ShopAction::SellItem(ProcessedIndexedItem* _soldProcessedItem, ItemsOfferedInShop* _itemsOfferredInShop) {
    // Assigned even when null, so an offer left from an earlier deal is not reduced by
    // FinishShopAction. The direction must also be set before Show, which branches on it.
    itemOfferedInShop = _itemsOfferredInShop;
    selling = true;
    if (itemOfferedInShop) {
        unitPrice = itemOfferedInShop->UnitPrice;
        discountPercent = itemOfferedInShop->DiscountPercent;
        // An offer stores type and index rather than a pointer, so the item is looked up here;
        // Show handles a failed lookup.
        Show(Helpers_BM::GetItemByIndex(itemOfferedInShop->ItemType, itemOfferedInShop->ItemIndex),
             itemOfferedInShop->Quantity);
    } else if (_soldProcessedItem && _soldProcessedItem->IndexedItem) {
        const Calculations* prices = Prices();
        unitPrice = prices ? prices->ItemSalePrice(*_soldProcessedItem->IndexedItem) : 0;
        discountPercent = 0;
        Show(_soldProcessedItem->IndexedItem, _soldProcessedItem->Quantity);
    }
}

// The mirror of SellItem: an offer takes precedence over the passed item, and without one the
// purchase price is used instead of the sale price.
void ShopAction::PurchaseItem(ProcessedIndexedItem* _purchasedProcessedItem, ItemsOfferedInShop* _itemsOfferredInShop) {
    itemOfferedInShop = _itemsOfferredInShop;
    selling = false;
    if (itemOfferedInShop) {
        unitPrice = itemOfferedInShop->UnitPrice;
        discountPercent = itemOfferedInShop->DiscountPercent;
        Show(Helpers_BM::GetItemByIndex(itemOfferedInShop->ItemType, itemOfferedInShop->ItemIndex),
             itemOfferedInShop->Quantity);
    } else if (_purchasedProcessedItem && _purchasedProcessedItem->IndexedItem) {
        const Calculations* prices = Prices();
        unitPrice = prices ? prices->ItemPurchasePrice(*_purchasedProcessedItem->IndexedItem) : 0;
        discountPercent = 0;
        Show(_purchasedProcessedItem->IndexedItem, _purchasedProcessedItem->Quantity);
    }
}

int ShopAction::QuantityLimit() const {
    const IndexedItem* item = shoppedProcessedItem.IndexedItem;
    if (!item) return 0;
    // Starts from the quantity the dialog was opened with, so Show must set maxAllowedQuantity
    // before it calls this.
    int limit = maxAllowedQuantity;
    if (selling) {
        // Equipment is not held by count; everything else cannot be sold past the holding.
        if (!dynamic_cast<const EquipmentDefinition_BM*>(item)) limit = std::min(limit, item->Holding());
        return std::max(limit, 0);
    }
    // Steps down from the offer until the rounded total is covered, using the same GetTotalPrice
    // that sets the amount to pay. At price 30 with 100 held and 5 offered, 150 and 120 fail and
    // 90 passes, so the limit is 3.
    const Currency* currency = CurrencyOf(item);
    const int holding = currency ? currency->Holding() : 0;
    while (limit > 0 && GetTotalPrice(item, unitPrice, limit, discountPercent) > holding) --limit;
    return limit;
}

void ShopAction::Show(IndexedItem* _indexedItem, int _quantity) {
    // Returning here leaves the item, quantity and open_ of the previous dialog untouched.
    if (!_indexedItem) {
        engine::Log::Error("The shop dialog was asked to show an offer whose item is not in the catalogue");
        return;
    }
    shoppedProcessedItem = ProcessedIndexedItem(_indexedItem, _quantity);
    // The quantity is a placeholder; RefreshnNonFixedVisuals writes the real total before the
    // dialog opens.
    currencyProcessedItem = ProcessedIndexedItem(CurrencyOf(_indexedItem), 0);
    maxAllowedQuantity = _quantity;
    allowQuantityChange = _quantity > 1;
    std::string titleKey;
    if (selling) {
        titleKey = "Sell_item_question";
        SetMainButtonsVisibility(SellButton, true);
        SetMainButtonsVisibility(BuyButton, false);
    } else {
        const Currency* currency = CurrencyOf(_indexedItem);
        const int holding = currency ? currency->Holding() : 0;
        // With 100 held and 5 pieces costing 150, the share is 100 / (150 / 5) = 3.33, cut to 3.
        // With nothing held it is 0 and the Buy button stays off.
        const int total = GetTotalPrice(_indexedItem, unitPrice, _quantity, discountPercent);
        // What the player can pay for: the share of the whole price the holding covers.
        if (holding < total && _quantity > 0)
            shoppedProcessedItem.Quantity =
                static_cast<int>(static_cast<float>(holding) / (static_cast<float>(total) / _quantity));
        // The share is worked out from a rounded total, so it is checked against the exact price
        // of that quantity and can only be lowered here.
        shoppedProcessedItem.Quantity = std::min(shoppedProcessedItem.Quantity, QuantityLimit());
        titleKey = "Buy_item_question";
        SetMainButtonsVisibility(SellButton, false);
        SetMainButtonsVisibility(BuyButton, true);
    }
    if (MenuWindow) MenuWindow->SetTitleText("");
    SetText(TitleText, LocalizationManager::Localize(titleKey));
    RefreshFixedVisuals();
    RefreshnNonFixedVisuals();
    // The confirm handlers ignore taps until this is set, which happens only after the quantity
    // and total are in place.
    open_ = true;
    if (MenuWindow) MenuWindow->Show(0);
}

// Covers what depends on the item and offer but not on the chosen quantity, so Show calls it once
// per opening.
void ShopAction::RefreshFixedVisuals() {
    const IndexedItem* item = shoppedProcessedItem.IndexedItem;
    if (!item) return;
    if (ItemImage) Helpers::FitSpriteToImage(item->Icon, ItemImage, 50);
    SetText(ItemNameText, item->LocalisedName());
    const int m = Multiplier(item);
    // A price of 20 for 10 pieces is shown as "20 / 10" and the localized word for pieces; a
    // multiplier of 1 shows the price alone.
    SetText(UnitPriceText, m < 2 ? std::to_string(unitPrice)
                                 : std::to_string(unitPrice) + " / " + std::to_string(m) + " " +
                                       LocalizationManager::Localize("pirces_short"));
    const Currency* currency = CurrencyOf(item);
    for (engine::Image* icon : {UnitPriceCurrencyIcon, TotalPriceCurrencyIcon})
        if (icon) icon->sprite = currency ? currency->Icon : nullptr;
    SetShown(DiscountText, discountPercent > 0);
    SetShown(DiscountBgrImage, discountPercent > 0);
    SetText(DiscountText, "-" + std::to_string(discountPercent) + " %");
    // This also makes both step buttons interactable, so RefreshnNonFixedVisuals has to run
    // afterwards to disable the one that has no room to move.
    for (engine::Button* button : {PlusButton, MinusButton}) SetMainButtonsVisibility(button, allowQuantityChange);
    SetShown(QuantityBgrImage, allowQuantityChange);
    SetShown(QuantityText, allowQuantityChange);
    SetShown(QuantityLabelText, allowQuantityChange);
    if (windowRT) windowRT->sizeDelta = allowQuantityChange ? windowSizeLarger : windowSizeSmaller;
    if (const auto* equipment = dynamic_cast<const EquipmentDefinition_BM*>(item)) {
        // Equipment without a hero leaves the brackets in the detail text empty.
        const Character_BM* hero = equipment->BelongsToHero();
        SetShown(ItemDetailText, true);
        SetText(ItemDetailText, equipment->LocalisedName() + "\n" + LocalizationManager::Localize("Class_lower") + " " +
                                    std::to_string(equipment->Class) + "\n(" +
                                    (hero ? PlayersManager_BM::GetPlayerName(hero->Index()) : std::string()) + ")");
    } else {
        SetShown(ItemDetailText, false);
    }
}

void ShopAction::RefreshnNonFixedVisuals() {
    const IndexedItem* item = shoppedProcessedItem.IndexedItem;
    if (!item) return;
    const int q = shoppedProcessedItem.Quantity;
    // More than display: this total is the amount a purchase debits and a sale credits, so both
    // confirm handlers refresh it before moving anything.
    currencyProcessedItem.Quantity = GetTotalPrice(item, unitPrice, q, discountPercent);
    SetText(QuantityText, std::to_string(q));
    SetText(TotalPriceText, std::to_string(currencyProcessedItem.Quantity));
    const int limit = QuantityLimit();
    if (selling) {
        // A sale opens with the full quantity it was given, which may exceed the holding; the
        // button stays off as long as it does.
        if (SellButton) SellButton->interactable = q > 0 && q <= limit;
    } else {
        const Currency* currency = CurrencyOf(item);
        const int holding = currency ? currency->Holding() : 0;
        if (BuyButton) BuyButton->interactable = q > 0 && holding >= currencyProcessedItem.Quantity;
    }
    if (allowQuantityChange) {
        // Plus moves by a whole multiplier, so at quantity 3, multiplier 10 and limit 12 it is
        // off, because 13 would not fit.
        if (PlusButton) PlusButton->interactable = q + Multiplier(item) <= limit;
        if (MinusButton) MinusButton->interactable = q > 1;
    }
}

void ShopAction::SetMainButtonsVisibility(engine::Button* _button, bool _state) {
    if (!_button) return;
    _button->interactable = _state;
    _button->gameObject().SetActive(_state);
}

void ShopAction::AdjustQuantity(int _byHowMuch) {
    const IndexedItem* item = shoppedProcessedItem.IndexedItem;
    if (!item) return;
    const int limit = QuantityLimit();
    // Widened to 64 bits before multiplying, so a large step cannot overflow ahead of the clamp.
    const long long wanted =
        static_cast<long long>(shoppedProcessedItem.Quantity) + static_cast<long long>(_byHowMuch) * Multiplier(item);
    // The lower bound is min(1, limit) because std::clamp needs its bounds in order; with limit 0
    // the result is 0. At multiplier 10, stepping down from 5 gives -5, which becomes 1, and the
    // next step up gives 11.
    shoppedProcessedItem.Quantity = static_cast<int>(std::clamp<long long>(wanted, std::min(1, limit), limit));
    RefreshnNonFixedVisuals();
}

// Refuses before raising the event if the holding is too small, so such a refusal changes nothing.
// A quantity of 0 passes as long as the holding stays the same.
bool ShopAction::Debit(ProcessedIndexedItem& what) {
    const Config_events* events = Globals::Config_events;
    if (!what.IndexedItem || !events || !events->ItemRewardEvent) return false;
    const int before = what.IndexedItem->Holding();
    if (what.Quantity > before) return false;
    events->ItemRewardEvent->Raise(&what, 1, true);
    // Success is read from the holding itself, so the event's listeners must have changed it by
    // the time Raise returns.
    return static_cast<long long>(before) - what.IndexedItem->Holding() == what.Quantity;
}

// The same channel as Debit with the last argument false, which marks giving instead of taking.
// Nothing is reported back.
void ShopAction::Credit(ProcessedIndexedItem& what) {
    const Config_events* events = Globals::Config_events;
    if (what.IndexedItem && events && events->ItemRewardEvent) events->ItemRewardEvent->Raise(&what, 1, false);
}

void ShopAction::Message(const std::string& text) {
    const Config_events* events = Globals::Config_events;
    if (events && events->GlobalMessageEvent) events->GlobalMessageEvent->Raise(text, nullptr);
}

void ShopAction::SellButtonTapped() {
    if (!open_ || !shoppedProcessedItem.IndexedItem) return;
    // The limit is worked out afresh because the holding may have changed since the buttons were
    // last refreshed.
    if (shoppedProcessedItem.Quantity <= 0 || shoppedProcessedItem.Quantity > QuantityLimit()) return;
    RefreshnNonFixedVisuals();
    // The goods leave first; the money comes only when they did.
    if (!Debit(shoppedProcessedItem)) {
        Message(LocalizationManager::Localize("Not_enough_to_sell"));
        return;
    }
    // Cleared only after the debit succeeded, so a refused sale leaves the dialog open for another
    // try, while a second tap after a sale stops at the first check.
    open_ = false;
    Credit(currencyProcessedItem);
    // The offer is reduced before the window is told to hide, so the relisting in BeforeHide does
    // not run ahead of it.
    FinishShopAction();
    if (MenuWindow) MenuWindow->Hide();
}

void ShopAction::BuyButtonTapped() {
    IndexedItem* item = shoppedProcessedItem.IndexedItem;
    // There is no check against QuantityLimit here; Debit turns down a total above the holding.
    if (!open_ || !item || shoppedProcessedItem.Quantity <= 0) return;
    RefreshnNonFixedVisuals();
    // The price is paid first; a refused payment gives nothing and says why.
    if (!Debit(currencyProcessedItem)) {
        Message(LocalizationManager::Localize("Not_enough_currency"));
        return;
    }
    open_ = false;
    const int quantity = shoppedProcessedItem.Quantity;
    bool message = true;
    // The item's type decides how it is handed over. Equipment is unlocked and ignores the
    // quantity, potions and blueprints take it through their own Receive, and whatever matches no
    // branch goes through the reward channel.
    if (auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(item)) {
        equipment->Unlock();
    } else if (auto* potion = dynamic_cast<PotionValuable_BM*>(item)) {
        potion->Receive(quantity);
    } else if (auto* blueprint = dynamic_cast<Blueprint*>(item)) {
        GameStats* stats = Globals::GameStats;
        const Config_factories_BM* factories = Globals_BM::Config_factories_BM;
        // The two tests below are independent, so one reusable blueprint can raise both counters.
        // A blueprint counts by its own flag or by sharing the index of the one the factories
        // require.
        if (stats && blueprint->Reusable) {
            if (blueprint->Ability || (factories && factories->BlueprintAbilitiesRequired &&
                                       blueprint->Index == factories->BlueprintAbilitiesRequired->Index)) {
                stats->BlueprintsPurchasedAbility += quantity;
                stats->SaveBlueprintsPurchasedAbility(true);
            }
            if (blueprint->Potion || (factories && factories->BlueprintPotionsRequired &&
                                      blueprint->Index == factories->BlueprintPotionsRequired->Index)) {
                stats->BlueprintsPurchasedPotion += quantity;
                stats->SaveBlueprintsPurchasedPotion(true);
            }
        }
        // Runs for every blueprint, whether or not a counter was raised above.
        blueprint->Receive(quantity);
    } else if (auto* resource = dynamic_cast<ResourceValuable_BM*>(item);
               resource && resource->ResourceType == RESOURCE_TYPE_BM::PLA_COMMON) {
        SplitCommonPlastic(quantity);
        message = false;
    } else {
        Credit(shoppedProcessedItem);
    }
    if (message) Message(LocalizationManager::Localize("Purchased") + " " + item->LocalisedName());
    FinishShopAction();
    if (MenuWindow) MenuWindow->Hide();
}

// Each portion draws its kind anew, so a kind can come up more than once. A quantity of 13 gives
// portions of 2: six of them and a last one of 1.
void ShopAction::SplitCommonPlastic(int quantity) {
    const Config_basic* basic = Globals::Config_basic;
    std::vector<IndexedItem*> kinds;
    if (basic && basic->PlasticValuablesCollection)
        for (IndexedItem* kind : basic->PlasticValuablesCollection->Collection)
            if (kind) kinds.push_back(kind);
    if (kinds.empty()) {
        // Without a plastic kind nothing can be credited; the loop below would never end.
        engine::Log::Error("Common plastic bought, but the catalogue lists no plastic kind to credit it as");
        return;
    }
    // The minimum of 1 matters below 5 pieces, where the division gives 0 and the loop would never
    // advance.
    const int portion = std::max(quantity / 5, 1);
    for (int credited = 0; credited < quantity;) {
        IndexedItem* kind = kinds[engine::Random::Global().Range(0, static_cast<int>(kinds.size()))];
        const int part = std::min(portion, quantity - credited);
        tempProcessedItem = ProcessedIndexedItem(kind, part);
        Credit(tempProcessedItem);
        credited += part;
    }
}

// A deal without a stored offer has nothing to update. Buying 3 of 5 leaves an active offer of 2;
// at 0 the slot turns inactive, which the shop renewal treats as free.
void ShopAction::FinishShopAction() {
    if (!itemOfferedInShop) return;
    itemOfferedInShop->Quantity -= shoppedProcessedItem.Quantity;
    if (itemOfferedInShop->Quantity <= 0) itemOfferedInShop->Active = false;
    itemOfferedInShop->SaveToPrefs(true, true);
}

void ShopAction::AfterShow() {
    // Passes the address of the live member, so a listener that keeps the pointer sees later
    // quantity changes.
    if (ShowShopActionFinishedEvent) ShowShopActionFinishedEvent->Raise(&shoppedProcessedItem, 1, selling);
}

void ShopAction::BeforeHide() {
    // Closing without a deal also ends it, so a tap that arrives while the window is going away
    // does nothing.
    open_ = false;
    if (shopScript) shopScript->RelistActualCategory();
}

void ShopAction::AfterHide() {
    if (HideShopActionFinishedEvent) HideShopActionFinishedEvent->Raise();
}
