/*
 * Searches the collection by linear scan, so list order decides between items sharing an Index,
 * and empty entries are passed over.
 */
#include "Scripts/SharedAssets/IndexedItemCollection.h"

#include "Scripts/SharedAssets/IndexedItem.h"

IndexedItem* IndexedItemCollection::GetItemByIndex(int index) const {
    for (IndexedItem* item : Collection)
        if (item && item->Index == index) return item;
    return nullptr;
}

int IndexedItemCollection::GetItemPositionByIndex(int index) const {
    for (std::size_t i = 0; i < Collection.size(); ++i)
        if (Collection[i] && Collection[i]->Index == index) return static_cast<int>(i);
    return -1;
}

int IndexedItemCollection::GetHighestIndex() const {
    // Starting at 0 means a list holding only empty entries also gives 0.
    int highest = 0;
    for (const IndexedItem* item : Collection)
        if (item && item->Index > highest) highest = item->Index;
    return highest;
}
