#pragma once
// A throw that lands on a line above the ground: it ends once it is falling and below
// FinishAtPosY, never while still rising.

#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

class ProjectileMotionThrowOverGround : public ProjectileMotion {
public:
    float StartAngle = 15.0f;
    float DescendCoef = 0.01f;
    float FinishAtPosY = 1.0f;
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
