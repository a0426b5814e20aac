#pragma once
// Out and back to the thrower: slows after three quarters of MaxDistance, turns when nearly
// still, speeds up again and ends once it has passed its thrower going back.

#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

class ProjectileMotionBoomerang : public ProjectileMotion {
public:
    float MaxDistance = 10.0f;
    engine::Vec3 MotionRotation;  // spin per frame, degrees
    engine::Vec3 ActualPosition;
    engine::Vec3 DirectionVector;
    engine::Vec3 StepVector;
    float StepDistance = 0.0f;
    float distance = 0.0f;
    float speedCoef = 1.0f;
    float slowTreshold = 0.0f;
    int phase = 1;
    bool destReached = false;

    void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
              GeneralCallback onActivate, GeneralCallback callback) override;
    void UpdateProjectile();

protected:
    void Advance(float dt) override;
};
