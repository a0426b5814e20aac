#pragma once
// Raised with a location: to start it, or to show its detail from the world map.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Location;

using LocationResponseList = ResponseList<Location*>;

class LocationEvent : public EventChannel<Location*> {
public:
    const std::vector<LocationResponseList*>& Listeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using LocationEventsEntry = EventsEntry<LocationEvent>;
