#pragma once
// Falls from the start at a fixed velocity (MotionVector) until it reaches y 0; the target
// and the speed fields are not used.

#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

class ProjectileMotionSkyfall : public ProjectileMotion {
public:
    engine::Vec3 MotionVector{0.05f, -0.1f, 0.0f};  // units per second
    engine::Vec3 ActualPosition;

    void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
              GeneralCallback onActivate, GeneralCallback callback) override;
    void UpdateProjectile();

protected:
    void Advance(float dt) override;
};
