#pragma once
// Raised with an ability, for example when it has been upgraded.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class AbilityController_BM;

using AbilityResponseList = ResponseList<AbilityController_BM*>;

class AbilityEvent : public EventChannel<AbilityController_BM*> {
public:
    const std::vector<AbilityResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using AbilityEventsEntry = EventsEntry<AbilityEvent>;
