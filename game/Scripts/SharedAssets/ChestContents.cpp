/*
 * Keeps a list of item slots in which a null item means free; Reset frees slots without shortening
 * the list, and AddItem refills the first free one.
 */
#include "Scripts/SharedAssets/ChestContents.h"

void ChestContents::Reset() {
    for (ProcessedIndexedItem& entry : ProcessedItems) {
        entry.IndexedItem = nullptr;
        entry.Quantity = 0;
    }
}

void ChestContents::AddItem(const ProcessedIndexedItem& item) {
    for (ProcessedIndexedItem& entry : ProcessedItems) {
        if (entry.IndexedItem) continue;
        entry.IndexedItem = item.IndexedItem;
        entry.Quantity = item.Quantity;
        return;
    }
    // Grows the list only when no slot is free.
    ProcessedItems.emplace_back(item.IndexedItem, item.Quantity);
}
