#pragma once
// Raised with an airship: shown in the menu, its detail opened or hidden.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Airship_BM;

using AirshipResponseList_BM = ResponseList<Airship_BM*>;

class AirshipEvent_BM : public EventChannel<Airship_BM*> {
public:
    const std::vector<AirshipResponseList_BM*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using AirshipEventsEntry = EventsEntry<AirshipEvent_BM>;
