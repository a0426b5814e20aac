#pragma once
// An arc to the ground: leaves to the target's side at StartAngle, loses DescendCoef of
// vertical speed every frame and ends below GroundAltitude.

#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

class ProjectileMotionThrow : public ProjectileMotion {
public:
    float StartAngle = 15.0f;
    float DescendCoef = 0.01f;  // vertical speed lost per frame
    engine::Vec3 MotionRotation;
    engine::Vec3 ActualPosition;
    engine::Vec3 DirectionVector;
    engine::Vec3 StepVector;

    void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
              GeneralCallback onActivate, GeneralCallback callback) override;
    void UpdateProjectile();

protected:
    void Advance(float dt) override;
};
