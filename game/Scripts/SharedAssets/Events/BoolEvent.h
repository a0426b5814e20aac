#pragma once
// Raised with a flag.

#include "Scripts/SharedAssets/Events/EventChannel.h"

using BoolResponseList = ResponseList<bool>;

class BoolEvent : public EventChannel<bool> {
public:
    const std::vector<BoolResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using BoolEventsEntry = EventsEntry<BoolEvent>;
