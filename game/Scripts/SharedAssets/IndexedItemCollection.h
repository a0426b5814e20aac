#pragma once
// The items of one kind, in catalogue order, found by their `Index`. A location chain is
// one too: its own `Index` is the chain's number, given when the run state is initialised.

#include <string>
#include <vector>

#include "engine/core/Asset.h"

class IndexedItem;

class IndexedItemCollection : public engine::Asset {
public:
    int Index = 0;
    std::string KEY = "PROD";  // read by nothing
    std::vector<IndexedItem*> Collection;  // may hold empty entries

    // The first item whose Index equals `index`, skipping empty entries; nullptr when none.
    IndexedItem* GetItemByIndex(int index) const;
    // The list position of the first item whose Index equals `index`; -1 when none.
    int GetItemPositionByIndex(int index) const;
    // 0 for an empty list, else the largest Index in it.
    int GetHighestIndex() const;
    void Clear() { Collection.clear(); }
};
