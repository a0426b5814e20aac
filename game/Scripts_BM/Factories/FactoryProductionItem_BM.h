#pragma once
// One production entry of a factory: what is made, how many units it stands for and how
// long it takes. A plain record owned by the list that holds it; an inactive entry is a free
// slot that readers skip and saving never writes.

class IndexedItem;

struct FactoryProductionItem_BM {
    int IndexedItemType = 0;        // item-type code of the entry's item
    int IndexedItemIndex = -1;      // the item's catalogue Index; -1 without an item
    int ProductionItemIndex = 0;    // Index of the product in the factory's products table
    int CollectionIndex = 0;        // 1-based position of the collection that lists the product
    int Quantity = 0;               // units: 1 while queued, summed when finished entries merge
    int ProductionTimeSeconds = 0;  // before the time-reduction perk; summed when merged
    bool active = false;

    FactoryProductionItem_BM() = default;
    // The item's type code and Index (or -1 without an item) come from the item.
    FactoryProductionItem_BM(bool isActive, const IndexedItem* item, int collectionIndex, int productionIndex,
                             int quantity, int productionTime);

    bool Active() const { return active; }
    // The catalogue item the entry names, or null when it names none that exists.
    IndexedItem* GetIndexedItem() const;
};
