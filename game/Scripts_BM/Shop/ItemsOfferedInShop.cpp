/*
 * Keeps one shop offer in the preference store as separate integers and finds offers among loaded
 * slots. The key of each value is built from Index, so LoadFromPrefs has to give the slot its
 * number before AddItem and SaveToPrefs are used. AddItem changes memory alone; the offer reaches
 * the store through a later SaveToPrefs.
 */
#include "Scripts_BM/Shop/ItemsOfferedInShop.h"

#include "Scripts/Tools/LoadSaveTools.h"

namespace {
// For index 7 this gives ItemsInShop_Active_007, while Key5 pads to 00007; another width would
// miss values already stored.
std::string Key3(const char* prefix, int index) { return prefix + LoadSaveTools::ZeroPadded(index, 3); }
std::string Key5(const char* prefix, int index) { return prefix + LoadSaveTools::ZeroPadded(index, 5); }
}  // namespace

std::string ItemsOfferedInShop::PrefsKeyActive() const { return Key3("ItemsInShop_Active_", Index); }
std::string ItemsOfferedInShop::PrefsKeySelling() const { return Key3("ItemsInShop_Selling_", Index); }
std::string ItemsOfferedInShop::PrefsKeyItemType() const { return Key5("ItemsInShop_ItemType_", Index); }
std::string ItemsOfferedInShop::PrefsKeyItemIndex() const { return Key5("ItemsInShop_ItemIndex_", Index); }
std::string ItemsOfferedInShop::PrefsKeyQuantity() const { return Key5("ItemsInShop_Quantity_", Index); }
std::string ItemsOfferedInShop::PrefsKeyUnitPrice() const { return Key5("ItemsInShop_UnitPrice_", Index); }
std::string ItemsOfferedInShop::PrefsKeyDiscountPercent() const { return Key5("ItemsInShop_DiscountPercent_", Index); }

void ItemsOfferedInShop::LoadFromPrefs(int index) {
    // Set first, because the key functions below read Index.
    Index = index;
    Active = LoadSaveTools::LoadInt(PrefsKeyActive(), 0) == 1;
    Selling = LoadSaveTools::LoadInt(PrefsKeySelling(), 0) == 1;
    ItemType = LoadSaveTools::LoadInt(PrefsKeyItemType(), 0);
    ItemIndex = LoadSaveTools::LoadInt(PrefsKeyItemIndex(), 0);
    Quantity = LoadSaveTools::LoadInt(PrefsKeyQuantity(), 0);
    UnitPrice = LoadSaveTools::LoadInt(PrefsKeyUnitPrice(), 0);
    DiscountPercent = LoadSaveTools::LoadInt(PrefsKeyDiscountPercent(), 0);
}

void ItemsOfferedInShop::SaveToPrefs(bool allParameters, bool withSave) const {
    LoadSaveTools::SaveInt(PrefsKeyActive(), Active ? 1 : 0);
    // Skipping these leaves the six stored values as they were, which is enough when just Active
    // has changed.
    if (allParameters) {
        LoadSaveTools::SaveInt(PrefsKeySelling(), Selling ? 1 : 0);
        LoadSaveTools::SaveInt(PrefsKeyItemType(), ItemType);
        LoadSaveTools::SaveInt(PrefsKeyItemIndex(), ItemIndex);
        LoadSaveTools::SaveInt(PrefsKeyQuantity(), Quantity);
        LoadSaveTools::SaveInt(PrefsKeyUnitPrice(), UnitPrice);
        LoadSaveTools::SaveInt(PrefsKeyDiscountPercent(), DiscountPercent);
    }
    if (withSave) LoadSaveTools::SavePrefs();
}

void ItemsOfferedInShop::AddItem(int _itemType, bool _selling, int _itemIndex, int _quantity, int _unitPrice,
                                 int _discountPercent) {
    Active = true;
    Selling = _selling;
    ItemType = _itemType;
    ItemIndex = _itemIndex;
    Quantity = _quantity;
    UnitPrice = _unitPrice;
    DiscountPercent = _discountPercent;
}

ItemsOfferedInShop* ItemsOfferedInShop::FindItemOfferedInShop(std::span<ItemsOfferedInShop> _array, int _index,
                                                              bool _selling) {
    // Index here is the slot number, not the offered item's ItemIndex. The result points into the
    // caller's array, so it lasts no longer than that array.
    for (ItemsOfferedInShop& slot : _array)
        if (slot.Active && slot.Selling == _selling && slot.Index == _index) return &slot;
    return nullptr;
}
