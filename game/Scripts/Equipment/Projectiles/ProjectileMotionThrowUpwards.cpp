/*
 * Sends a projectile up a straight line at constant speed until it is above FinishAtPosY.
 */
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowUpwards.h"

void ProjectileMotionThrowUpwards::Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos,
                                        engine::Vec3 targetPos, GeneralCallback onActivate, GeneralCallback callback) {
    BeginFlight(firedByCharacter, std::move(callback));
    DirectionVector = ThrowDirection(startPos, targetPos, StartAngle);
    StepVector = DirectionVector * ActualSpeed();
    ActualPosition = {startPos.x, startPos.y, 0.0f};
    UpdateProjectile();
    if (onActivate) onActivate();
    // A level or falling throw from on or below the line would never cross it.
    if (StepVector.y <= 0.0f && ActualPosition.y <= FinishAtPosY) RefuseEndlessFlight("it never rises");
    SetEnabled(true);
}

void ProjectileMotionThrowUpwards::UpdateProjectile() { PlaceAt(ActualPosition, MotionRotation); }

void ProjectileMotionThrowUpwards::Advance(float dt) {
    // At speed 15 and 15 degrees it climbs about 3.88 units per second, so from y 0 it passes the
    // default line of 3 after about 0.77 seconds.
    ActualPosition = ActualPosition + StepVector * dt;
    if (ActualPosition.y > FinishAtPosY)
        Finish();
    else
        UpdateProjectile();
}
