#pragma once
// A quantity of a catalogue item: a reward, a cost, a drop, a chest entry. The game makes
// "empty" ones as (none, 0) and fills them later.

class IndexedItem;

class ProcessedIndexedItem {
public:
    ::IndexedItem* IndexedItem = nullptr;
    int Quantity = 1;

    ProcessedIndexedItem() = default;
    ProcessedIndexedItem(::IndexedItem* item, int quantity) : IndexedItem(item), Quantity(quantity) {}
};
