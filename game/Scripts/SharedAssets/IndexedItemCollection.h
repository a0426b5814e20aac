#pragma once
// An ordered list of catalogue items with lookup by index.

#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"

class IndexedItemCollection : public IndexedItem {
public:
    std::vector<IndexedItem*> Collection;

    // The first item whose Index equals `index`, or nullptr.
    IndexedItem* GetItemByIndex(int index) const {
        for (IndexedItem* item : Collection)
            if (item && item->Index == index) return item;
        return nullptr;
    }
    // 0 for an empty list, else the largest Index in it.
    int GetHighestIndex() const {
        int highest = 0;
        for (const IndexedItem* item : Collection)
            if (item && item->Index > highest) highest = item->Index;
        return highest;
    }
};
