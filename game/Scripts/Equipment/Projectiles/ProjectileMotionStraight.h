#pragma once
// A straight line of fixed length (MaxDistance) towards the target; the picture may jitter up
// and down by JitterY at every placing while the flight line itself stays straight.

#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

class ProjectileMotionStraight : public ProjectileMotion {
public:
    float MaxDistance = 10.0f;
    engine::Vec3 MotionRotation;
    float JitterY = 0.0f;
    engine::Vec3 ActualPosition;
    engine::Vec3 DirectionVector;
    engine::Vec3 StepVector;
    float StepDistance = 0.0f;
    float distance = 0.0f;

    void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
              GeneralCallback onActivate, GeneralCallback callback) override;
    void UpdateProjectile();

protected:
    void Advance(float dt) override;
};
