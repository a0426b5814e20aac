/*
 * Drops a projectile at a constant velocity, placed without spin, until it reaches y 0.
 */
#include "Scripts/Equipment/Projectiles/ProjectileMotionSkyfall.h"

void ProjectileMotionSkyfall::Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3,
                                   GeneralCallback onActivate, GeneralCallback callback) {
    BeginFlight(firedByCharacter, std::move(callback));
    ActualPosition = {startPos.x, startPos.y, 0.0f};
    UpdateProjectile();
    if (onActivate) onActivate();
    // Height alone ends this flight, so a level or rising motion from above 0 has to be refused.
    if (MotionVector.y >= 0.0f && ActualPosition.y > 0.0f) RefuseEndlessFlight("it never falls");
    SetEnabled(true);
}

void ProjectileMotionSkyfall::UpdateProjectile() { transform().SetPosition(ActualPosition); }

void ProjectileMotionSkyfall::Advance(float dt) {
    // With the default MotionVector a fall from y 5 takes 50 seconds.
    ActualPosition = ActualPosition + MotionVector * dt;
    if (ActualPosition.y <= 0.0f)
        Finish();
    else
        UpdateProjectile();
}
