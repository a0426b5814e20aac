#pragma once
// Fills the shop's offer list: the products the player can sell, the stored offers the
// player can buy, and the equipment made available in the shop by finished locations.

#include "engine/core/Component.h"

namespace engine { class Sprite; }
class ScrollViewController;
class ScrollViewSlot;
class IndexedItem;
class ItemsOfferedInShop;
class EquipmentDefinition_BM;
class ShopAction;
class Shop_BM;

class ShopOffersCreator : public engine::Component {
public:
    ShopAction* ShopActionScript = nullptr;
    const engine::Sprite* QuantityBgrSprite = nullptr;
    const engine::Sprite* DiscountSprite = nullptr;

    void Initialize(Shop_BM*) {}
    // Each append to the list; the caller resets it before and lays it out after.
    void CreateOfferProducts(ScrollViewController* _scrollViewList);
    void CreateOfferShopItems(ScrollViewController* _scrollViewList, bool _withDiscount, bool _withoutDiscount);
    void CreateOfferEquipmentUnlockedForShop(EquipmentDefinition_BM* _equipment, ScrollViewController* _scrollViewList,
                                             int _unlockedForShop);
    // Blueprints made available in the shop and not yet received, each with the name of the
    // airship it decodes. No tab of the shop lists them.
    void CreateOfferBlueprintsUnlockedForShop(ScrollViewController* _scrollViewList);

    // Whether one price unit of the item (at the offer's discounted price, or the item's sale
    // price without an offer) is within the holding of its currency.
    static bool IsPurchasable(const IndexedItem* _shoppedItem, const ItemsOfferedInShop* _itemsOfferredInShop);

    void SlotTappedSellDefault(ScrollViewSlot* _slot);
    void SlotTappedPurchaseDefault(ScrollViewSlot* _slot);
    void SlotTappedBuyShopOffer(ScrollViewSlot* _slot);
};
