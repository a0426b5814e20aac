#pragma once
// Raised with an encounter and the phase of the level it belongs to. When asked to, it
// first puts the game into the ENCOUNTER state (the previous state is left as it was).

#include <vector>

#include "Scripts/SharedAssets/Events/EventChannel.h"
#include "Scripts_BM/Variables/ENCOUNTER_PHASE_BM.h"

class Encounter;

using EncounterResponseList_BM = ResponseList<Encounter*, ENCOUNTER_PHASE_BM, bool>;

class EncounterEvent_BM : public EventChannel<Encounter*, ENCOUNTER_PHASE_BM, bool> {
public:
    const std::vector<EncounterResponseList_BM*>& ResponseListeners() const { return listeners(); }
    // Empties the list (the event manager does it before wiring the scene).
    void Initialize() { ClearListeners(); }

    void Raise(Encounter* encounter, ENCOUNTER_PHASE_BM phase, bool setGlobalState);
};

using EncounterEventsEntry = EventsEntry<EncounterEvent_BM>;
