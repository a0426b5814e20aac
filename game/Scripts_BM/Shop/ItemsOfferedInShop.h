#pragma once
// One stored shop-offer slot: seven integers under keys of its own, numbered by the slot.

#include <span>
#include <string>

class ItemsOfferedInShop {
public:
    int Index = 0;  // slot number, 1-based; set when the slot is loaded
    bool Active = false;
    bool Selling = true;  // priced at the sale price (the shop buys) rather than the purchase price
    int ItemType = 0;     // item-type code of the offered item
    int ItemIndex = 0;    // the item's Index within the collection of its type
    int Quantity = 0;
    int UnitPrice = 0;
    int DiscountPercent = 0;  // 0, 20, 35 or 50

    // The slot's keys: the two flags carry its number in three digits, the rest in five.
    std::string PrefsKeyActive() const;
    std::string PrefsKeySelling() const;
    std::string PrefsKeyItemType() const;
    std::string PrefsKeyItemIndex() const;
    std::string PrefsKeyQuantity() const;
    std::string PrefsKeyUnitPrice() const;
    std::string PrefsKeyDiscountPercent() const;

    // Sets Index and reads the seven fields (absent keys read 0; a flag is true only for 1).
    void LoadFromPrefs(int index);
    // Always writes Active; the other six only with `allParameters`; flushes with `withSave`.
    void SaveToPrefs(bool allParameters, bool withSave) const;

    // Holds an offer (memory only).
    void AddItem(int _itemType, bool _selling, int _itemIndex, int _quantity, int _unitPrice, int _discountPercent);
    // The first active slot with that Index and that Selling; null when there is none.
    static ItemsOfferedInShop* FindItemOfferedInShop(std::span<ItemsOfferedInShop> _array, int _index, bool _selling);
};
