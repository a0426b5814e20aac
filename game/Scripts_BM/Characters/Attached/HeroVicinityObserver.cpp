/*
 * Compares a walking hero's x with the airship's each frame and puts the hero into its timed wait
 * when it is too far ahead. Waiting changes the hero's state, which switches this check off until
 * the hero moves again.
 */
#include "Scripts_BM/Characters/Attached/HeroVicinityObserver.h"

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"

void HeroVicinityObserver::Initialize(::Character_BM* character) {
    Character_BM = character;
    SetEnabled(false);
}

void HeroVicinityObserver::SetState(CHARACTER_STATE_BM state) {
    SetEnabled(state == CHARACTER_STATE_BM::Moving && Globals::ActualGameState == GAME_STATE::GAME_ON);
}

void HeroVicinityObserver::Observe(float airshipX) {
    if (!Character_BM) return;
    const float maxDistance = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->HeroMaxDistFromAirship : 2.0f;
    // With an airship at 10, a distance of 2 and an offset of -1, the hero waits beyond 11. Heroes
    // behind the airship are not held.
    if (Character_BM->transform().position().x > airshipX + maxDistance + Character_BM->PositionOffset().x)
        Character_BM->Wait();
}

void HeroVicinityObserver::Update() {
    // A hero still walking when the level ends or an encounter starts walks on: the wait
    // belongs to the fight alone.
    if (Globals::ActualGameState != GAME_STATE::GAME_ON) return;
    if (!Globals_BM::IsAirshipAvailableAndAlive()) return;
    Observe(Globals_BM::actualAirship->ActualInstance()->transform().position().x);
}
