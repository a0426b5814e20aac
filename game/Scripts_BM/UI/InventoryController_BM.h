#pragma once
// The inventory window: everything held, as a list of slots: boost cards first, then the
// products, plastics, ores, minerals, crystals, plants, ingredients, and the potions last.
// Items held 0 times are not listed.

#include <vector>

#include "engine/core/Component.h"

class Factory_BM;
class IndexedItem;
class IndexedItemCollection;
class MenuWindow;
class ScrollViewController;
class ScrollViewSlot;

class InventoryController_BM : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    ::ScrollViewController* ScrollViewController = nullptr;
    ::ScrollViewSlot* ScrollViewSlot = nullptr;  // the slot template

    void Initialize();
    void ShowInventory();
    void Refresh();
    void AddItemsSet(const std::vector<IndexedItem*>& items);
    void ProductsClaimed(Factory_BM*) { Refresh(); }
    // The window is open / closed: the tutorial is told.
    void AfterShown();
    void AfterHidden();
    void Summon1x() {}
    void Summon10x() {}

    // The lists in the order they are shown.
    static std::vector<const IndexedItemCollection*> ListedCollections();
};
