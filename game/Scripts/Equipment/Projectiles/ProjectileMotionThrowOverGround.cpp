/*
 * Throws a projectile in an arc that ends on its way down through the line FinishAtPosY;
 * GroundAltitude plays no part.
 */
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowOverGround.h"

void ProjectileMotionThrowOverGround::Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos,
                                           engine::Vec3 targetPos, GeneralCallback onActivate,
                                           GeneralCallback callback) {
    BeginFlight(firedByCharacter, std::move(callback));
    DirectionVector = ThrowDirection(startPos, targetPos, StartAngle);
    StepVector = DirectionVector * ActualSpeed();
    ActualPosition = {startPos.x, startPos.y, 0.0f};
    UpdateProjectile();
    if (onActivate) onActivate();
    // Without descent a level or rising throw never gets a negative vertical speed, which the
    // landing test in Advance requires.
    if (DescendCoef <= 0.0f && StepVector.y >= 0.0f) RefuseEndlessFlight("no descent");
    SetEnabled(true);
}

void ProjectileMotionThrowOverGround::UpdateProjectile() { PlaceAt(ActualPosition, MotionRotation); }

void ProjectileMotionThrowOverGround::Advance(float dt) {
    ActualPosition = ActualPosition + StepVector * dt;
    // Lands only on the way down: a throw from below the line rises through it first.
    if (StepVector.y < 0.0f && ActualPosition.y < FinishAtPosY) {
        Finish();
        return;
    }
    // Lowered after the landing test, so the test sees the speed this frame actually moved with.
    StepVector.y -= DescendCoef;
    UpdateProjectile();
}
