#pragma once
// An arrow on a curved path, its tip along the path: it leaves turned up by StartAngle and
// bends down at RotationAngle degrees per second until it falls steeply, then keeps its line;
// it ends below GroundAltitude.

#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

class ProjectileMotionBallistic : public ProjectileMotion {
public:
    float StartAngle = 20.0f;
    engine::Vec2 DirectionVector;
    engine::Vec2 ActualPosition;
    engine::Vec2 PreviousPosition;
    engine::Vec2 StepVector;  // units per second
    float StepDistance = 1.0f;
    float TotalDistance = 0.0f;
    float RotationAngle = 0.0f;  // degrees per second

    void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
              GeneralCallback onActivate, GeneralCallback callback) override;
    // Places the arrow at ActualPosition and points it along StepVector.
    void UpdateArrow();

protected:
    void Advance(float dt) override;
};
