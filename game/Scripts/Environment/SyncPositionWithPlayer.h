#pragma once
// Keeps its object at a fixed offset from the first unit of the party, once at set-up and
// every frame while enabled; nothing happens while the party is empty.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharactersRuntimeSet;

class SyncPositionWithPlayer : public engine::Component {
public:
    CharactersRuntimeSet* ActivePlayers = nullptr;
    engine::Vec3 PositionOffset{0, 1, 0};

    void Initialize() { Place(); }
    void StartSync() { SetEnabled(true); }
    void StopSync() { SetEnabled(false); }
    void Update() override { Place(); }

private:
    void Place();
};
