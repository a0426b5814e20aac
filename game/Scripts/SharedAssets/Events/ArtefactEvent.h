#pragma once
// Raised with an artefact.

#include "Scripts/SharedAssets/Events/EventChannel.h"

class Artefact;

using ArtefactResponseList = ResponseList<Artefact*>;

class ArtefactEvent : public EventChannel<Artefact*> {
public:
    const std::vector<ArtefactResponseList*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }
};

using ArtefactEventsEntry = EventsEntry<ArtefactEvent>;
