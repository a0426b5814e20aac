#pragma once
// Raised with a toast text and the item it is about (nullptr when there is none).

#include <string>

#include "Scripts/SharedAssets/Events/EventChannel.h"

class ProcessedIndexedItem;

using GlobalMessageResponseList = ResponseList<const std::string&, ProcessedIndexedItem*>;

class GlobalMessageEvent : public EventChannel<const std::string&, ProcessedIndexedItem*> {
public:
    const std::vector<GlobalMessageResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using GlobalMessageEventsEntry = EventsEntry<GlobalMessageEvent>;
