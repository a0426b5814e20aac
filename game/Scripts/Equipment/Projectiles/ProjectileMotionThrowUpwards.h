#pragma once
// A throw with no descent: a straight line up to the target's side at StartAngle, ending
// above FinishAtPosY.

#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

class ProjectileMotionThrowUpwards : public ProjectileMotion {
public:
    float StartAngle = 15.0f;
    float FinishAtPosY = 3.0f;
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
