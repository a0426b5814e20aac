/*
 * Publishes the party's extremes and centre to Globals_BM every frame and has the target sets
 * recompute theirs at a slower pace. StartUpdating does both at once, so readers have values
 * before the first Update, and then enables the component.
 */
#include "Scripts_BM/Managers/VariablesUpdater_BM.h"

#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetsRuntimeSet_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

void VariablesUpdater_BM::Initialize() {
    for (TargetsRuntimeSet_BM* set : TargetsEnemies)
        if (set) set->Clear();
}

void VariablesUpdater_BM::StartUpdating() {
    UpdatePlayers();
    UpdateTargets();
    t = 0.0f;
    SetEnabled(true);
}

void VariablesUpdater_BM::UpdatePlayers() {
    if (!ActivePlayers) return;
    Character_BM* front = nullptr;
    Character_BM* rear = nullptr;
    float greatest = 0.0f, least = 0.0f;
    for (Character_BM* hero : ActivePlayers->Collection) {
        if (!hero) continue;
        const float x = hero->transform().position().x;
        // Strict comparisons let the first hero win a tie; a lone hero is both front and rear.
        if (!front || x > greatest) greatest = x, front = hero;
        if (!rear || x < least) least = x, rear = hero;
    }
    if (!front) return;
    Globals_BM::FrontMostPlayer = front;
    Globals_BM::RearMostPlayer = rear;
    // The midpoint of the extremes, not the average: heroes at x 2, 5 and 11 give 6.5.
    Globals_BM::PlayersCenter = (greatest + least) / 2.0f;
}

void VariablesUpdater_BM::UpdateTargets() {
    for (TargetsRuntimeSet_BM* set : TargetsEnemies)
        if (set) set->RecomputeFrontAndRear();
}

void VariablesUpdater_BM::Update() {
    UpdatePlayers();
    t += engine::FrameClock::Instance().DeltaTime();
    if (t > Interval) {
        // The excess is dropped: with 0.125 s frames and the default interval, the third frame
        // updates at 0.375 and counting restarts from 0.
        t = 0.0f;
        UpdateTargets();
    }
}
