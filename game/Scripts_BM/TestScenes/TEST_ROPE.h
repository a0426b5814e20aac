#pragma once
// A developer scene for the rope: at its first frame the scene's clock and camera become the
// game's, the rope, its aim button and the aiming pointer are made ready, and a test target
// stands by (no unit, 10 of 10 health, active). A hit on the target ends the rope's throw.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}
class CustomTime;
class RopeScript;
class Striker;
class Target;
class TargetAimButton;
class TargetAiming;
class Target_BM;

class TEST_ROPE : public engine::Component {
public:
    CustomTime* gameTime = nullptr;
    engine::Camera* MainCamera = nullptr;
    RopeScript* Rope = nullptr;
    TargetAimButton* AimButton = nullptr;
    TargetAiming* AimingPointer = nullptr;
    Target_BM* TestTarget = nullptr;
    float MinDistFromOrigin = 2.0f;
    float MaxDistFromOrigin = 8.0f;

    void Start() override;
    // The target was struck: the throw ends at once (state 0).
    void TargetHit(Striker* striker, Target* target, float damage);
    void AimingFinished(engine::Vec3) {}
    void ThrowRope() {}
};
