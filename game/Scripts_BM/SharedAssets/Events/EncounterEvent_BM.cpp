/*
 * Raises the encounter event, switching the global game state first when asked to.
 */
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"

#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/Variables/Globals.h"

void EncounterEvent_BM::Raise(Encounter* encounter, ENCOUNTER_PHASE_BM phase, bool setGlobalState) {
    if (setGlobalState) {
        // Read before it is overwritten, because the observers are told both states.
        const GAME_STATE from = Globals::ActualGameState;
        Globals::ActualGameState = GAME_STATE::ENCOUNTER;
        GameStateEvent::NotifyStateObserver(from, GAME_STATE::ENCOUNTER);
    }
    EventChannel::Raise(encounter, phase, setGlobalState);
}
