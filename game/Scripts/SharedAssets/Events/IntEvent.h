#pragma once
// Raised with a whole number: a reward, a tutorial step, an airship slot.

#include "Scripts/SharedAssets/Events/EventChannel.h"

using IntResponseList = ResponseList<int>;

class IntEvent : public EventChannel<int> {
public:
    const std::vector<IntResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using IntEventsEntry = EventsEntry<IntEvent>;
