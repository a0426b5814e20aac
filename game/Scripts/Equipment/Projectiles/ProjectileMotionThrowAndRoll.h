#pragma once
// An arc, hops, a roll and a rest: flies its arc, bounces (Phases - 2) times, rolls on the
// ground for RollOnlyDuration slowing every frame, rests for StayStillDuration and ends.

#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

class ProjectileMotionThrowAndRoll : public ProjectileMotion {
public:
    float StartAngle = 15.0f;
    float DescendCoef = 0.5f;  // vertical speed lost per frame while in the air
    float SlowDownX = 0.99f;   // horizontal speed and spin kept per frame
    int Phases = 3;
    float HopSlowDown = 0.5f;  // the bounce's vertical speed is divided by it
    float RollOnlyDuration = 1.0f;
    float StayStillDuration = 1.0f;
    engine::Vec3 MotionRotation;
    engine::Vec3 ActualPosition;
    engine::Vec3 DirectionVector;
    engine::Vec3 StepVector;
    engine::Vec3 motionRotation;  // the spin of the current flight (MotionRotation stays as set)
    int phase = 1;
    float coef = 1.0f;
    float t = 0.0f;
    bool finished = false;

    void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
              GeneralCallback onActivate, GeneralCallback callback) override;
    void UpdateProjectile();

protected:
    void Advance(float dt) override;
};
