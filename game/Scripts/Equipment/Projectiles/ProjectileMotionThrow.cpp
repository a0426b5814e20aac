/*
 * Throws a projectile in an arc that Advance bends down frame by frame until it is below
 * GroundAltitude.
 */
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrow.h"

void ProjectileMotionThrow::Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
                                 GeneralCallback onActivate, GeneralCallback callback) {
    BeginFlight(firedByCharacter, std::move(callback));
    DirectionVector = ThrowDirection(startPos, targetPos, StartAngle);
    StepVector = DirectionVector * ActualSpeed();
    ActualPosition = {startPos.x, startPos.y, 0.0f};
    UpdateProjectile();
    if (onActivate) onActivate();
    // A throw aimed downwards still lands with a DescendCoef of 0, so only level and rising ones
    // are refused.
    if (DescendCoef <= 0.0f && StepVector.y >= 0.0f) RefuseEndlessFlight("no descent");
    SetEnabled(true);
}

void ProjectileMotionThrow::UpdateProjectile() { PlaceAt(ActualPosition, MotionRotation); }

void ProjectileMotionThrow::Advance(float dt) {
    ActualPosition = ActualPosition + StepVector * dt;
    if (GroundAltitude > ActualPosition.y) {
        Finish();
        return;
    }
    // At speed 15 and 15 degrees the vertical speed starts near 3.88, so 0.01 per frame takes
    // about 388 frames to reach the top.
    StepVector.y -= DescendCoef;
    UpdateProjectile();
}
