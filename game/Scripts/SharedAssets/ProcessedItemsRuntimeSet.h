#pragma once
// A shared list of items with a quantity; nothing in the game fills one.

#include "Scripts/SharedAssets/RuntimeSet.h"

class ProcessedIndexedItem;

class ProcessedItemsRuntimeSet : public RuntimeSet<ProcessedIndexedItem*> {
public:
    ProcessedItemsRuntimeSet() = default;
};
