#pragma once
// Raised with a factory time booster to show.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class FactoryTimeBooster;

using FactoryTimeBoosterResponseList = ResponseList<FactoryTimeBooster*>;

class FactoryTimeBoosterEvent : public EventChannel<FactoryTimeBooster*> {
public:
    const std::vector<FactoryTimeBoosterResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using FactoryTimeBoosterEventsEntry = EventsEntry<FactoryTimeBoosterEvent>;
