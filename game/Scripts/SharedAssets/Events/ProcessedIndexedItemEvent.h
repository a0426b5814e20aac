#pragma once
// Raised with a valuable, its multiplier and whether it is consumed (a debit) or gained.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class ProcessedIndexedItem;

using ProcessedIndexedItemResponseList = ResponseList<ProcessedIndexedItem*, int, bool>;

class ProcessedIndexedItemEvent : public EventChannel<ProcessedIndexedItem*, int, bool> {
public:
    const std::vector<ProcessedIndexedItemResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using ProcessedIndexedItemEventsEntry = EventsEntry<ProcessedIndexedItemEvent>;
