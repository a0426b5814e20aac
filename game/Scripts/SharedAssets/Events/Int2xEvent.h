#pragma once
// Raised with two whole numbers, for example a shop category and the item to show in it.

#include "Scripts/SharedAssets/Events/EventChannel.h"

using Int2xResponseList = ResponseList<int, int>;

class Int2xEvent : public EventChannel<int, int> {
public:
    const std::vector<Int2xResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using Int2xEventsEntry = EventsEntry<Int2xEvent>;
