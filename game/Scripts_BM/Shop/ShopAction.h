#pragma once
// The shop's buy/sell dialog: shows one item with its unit price, discount and quantity,
// lets the player step the quantity within the offer, the holding and (when buying) what
// they can pay, and on confirmation takes the payment first and gives the goods only after
// it went through; a stored offer is reduced or emptied and saved after the deal.

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace engine
class IndexedItem;
class Currency;
class ItemsOfferedInShop;
class MenuWindow;
class Shop_BM;
class ProcessedIndexedItemEvent;
class GameEvent;

class ShopAction : public engine::Component {
public:
    // Scene parts; any may be absent and is then skipped.
    engine::RectTransform* windowRT = nullptr;
    ::MenuWindow* MenuWindow = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Image* DiscountBgrImage = nullptr;
    engine::Text* DiscountText = nullptr;
    engine::Text* ItemDetailText = nullptr;
    engine::Text* ItemNameText = nullptr;
    engine::Text* QuantityLabelText = nullptr;
    engine::Image* QuantityBgrImage = nullptr;  // the box behind the quantity
    engine::Text* QuantityText = nullptr;
    engine::Text* UnitPriceText = nullptr;
    engine::Text* TotalPriceText = nullptr;
    engine::Image* UnitPriceCurrencyIcon = nullptr;
    engine::Image* TotalPriceCurrencyIcon = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Button* SellButton = nullptr;
    engine::Button* PlusButton = nullptr;
    engine::Button* MinusButton = nullptr;
    ProcessedIndexedItemEvent* ShowShopActionFinishedEvent = nullptr;
    GameEvent* HideShopActionFinishedEvent = nullptr;
    float WindowSizeSmaller = 250;

    // The run state of the open dialog.
    ProcessedIndexedItem shoppedProcessedItem{nullptr, 0};  // the goods and the chosen quantity
    ProcessedIndexedItem currencyProcessedItem{nullptr, 0};  // the currency and the total price
    ProcessedIndexedItem tempProcessedItem{nullptr, 0};      // one portion of common plastic
    int unitPrice = 0;
    int discountPercent = 0;
    bool selling = false;
    bool allowQuantityChange = false;
    int maxAllowedQuantity = 0;
    Shop_BM* shopScript = nullptr;
    engine::Vec2 windowSizeSmaller, windowSizeLarger;
    ItemsOfferedInShop* itemOfferedInShop = nullptr;

    void Initialize(Shop_BM* _shopScript);
    // Open the dialog for a sale or a purchase: with an offer its price and discount, else the
    // item's own price from the balance and no discount.
    void SellItem(ProcessedIndexedItem* _soldProcessedItem, ItemsOfferedInShop* _itemsOfferredInShop);
    void PurchaseItem(ProcessedIndexedItem* _purchasedProcessedItem, ItemsOfferedInShop* _itemsOfferredInShop);
    void Show(IndexedItem* _indexedItem, int _quantity);
    void RefreshFixedVisuals();
    void RefreshnNonFixedVisuals();
    static void SetMainButtonsVisibility(engine::Button* _button, bool _state);

    // round(price x q / multiplier x (100 - discount) / 100) in single precision, half to even.
    static int GetTotalPrice(const IndexedItem* _item, int _unitPrice, int _quantity, int _discountPercent);
    // The item's currency, or the basic configuration's default one.
    static Currency* CurrencyOf(const IndexedItem* _item);

    void SellButtonTapped();
    void BuyButtonTapped();
    // Steps the quantity by that many price units, kept within 1 and what may be dealt.
    void AdjustQuantity(int _byHowMuch);

    void AfterShow();
    void BeforeHide();
    void AfterHide();
    void FinishShopAction();

    // The most that may be dealt now: the offer, and for a sale the holding, for a purchase
    // what the holding pays for.
    int QuantityLimit() const;
    // Credits `quantity` common plastic as random plastic kinds, a fifth at a time.
    void SplitCommonPlastic(int quantity);

private:
    // Raises the item-reward channel and says whether the holding moved by the whole amount.
    static bool Debit(ProcessedIndexedItem& what);
    static void Credit(ProcessedIndexedItem& what);
    static void Message(const std::string& text);
    bool open_ = false;  // a dialog's deal is pending; a second tap never deals twice
};
