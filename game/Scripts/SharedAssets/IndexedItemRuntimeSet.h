#pragma once
// A shared list of catalogue items; nothing in the game fills one.

#include "Scripts/SharedAssets/RuntimeSet.h"

class IndexedItem;

class IndexedItemRuntimeSet : public RuntimeSet<IndexedItem*> {
public:
    IndexedItemRuntimeSet() = default;
};
