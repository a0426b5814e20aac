#pragma once
// Keeps the run-state values others read about the sides while a level is played: the
// party's front-most and rear-most hero and its centre every frame, and each target set's
// front-most and rear-most member every `Interval` seconds of plain frame time.

#include <vector>

#include "engine/core/Component.h"

class CharactersRuntimeSet_BM;
class TargetsRuntimeSet_BM;

class VariablesUpdater_BM : public engine::Component {
public:
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    CharactersRuntimeSet_BM* ActiveEnemies = nullptr;  // held; not read
    std::vector<TargetsRuntimeSet_BM*> TargetsEnemies;
    float Interval = 0.3f;
    float t = 0.0f;  // since the target sets were last updated

    // Empties every target set.
    void Initialize();
    void StartUpdating();
    void StopUpdating() { SetEnabled(false); }
    void ReturnToMenu() { SetEnabled(false); }
    // Leaves the values as they were while the party is empty.
    void UpdatePlayers();
    void UpdateTargets();
    void UpdateVariables() {}

    void Update() override;
};
