#pragma once
// Raised with a factory.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Factory_BM;

using FactoryResponseList_BM = ResponseList<Factory_BM*>;

class FactoryEvent_BM : public EventChannel<Factory_BM*> {
public:
    const std::vector<FactoryResponseList_BM*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using FactoryEventsEntry = EventsEntry<FactoryEvent_BM>;
