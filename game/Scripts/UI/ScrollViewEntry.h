#pragma once
// One data row of a list on screen: the item it shows with its quantity, and the caller's
// index of the row.
// Seam: only what the list helpers fill in; pictures, texts, buttons and the badge come
// with the scroll views.

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"

class ScrollViewEntry {
public:
    ProcessedIndexedItem ProcessedItem{nullptr, 0};  // kept for the entry's life
    int Index = 0;
};
