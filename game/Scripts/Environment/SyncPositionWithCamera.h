#pragma once
// Keeps its object at a fixed offset from the game camera, once at set-up and every frame
// while enabled; nothing happens without a game camera.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SyncPositionWithCamera : public engine::Component {
public:
    engine::Vec3 PositionOffset{0, 1, 0};

    void Initialize() { Place(); }
    void StartSync() { SetEnabled(true); }
    void StopSync() { SetEnabled(false); }
    void Update() override { Place(); }

private:
    void Place();
};
