/*
 * Flies a projectile out along the line to its target, turns it round and brings it back past the
 * thrower. Fire aims and resets the flight, then Advance moves it frame by frame through phase 1
 * (out) and phase 2 (back). MaxDistance decides where it slows down and turns, not the distance to
 * the target.
 */
#include "Scripts/Equipment/Projectiles/ProjectileMotionBoomerang.h"

#include <cmath>

#include "Scripts/Characters/Definition/CharacterControl.h"

namespace {
float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

void ProjectileMotionBoomerang::Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos,
                                     engine::Vec3 targetPos, GeneralCallback onActivate, GeneralCallback callback) {
    BeginFlight(firedByCharacter, std::move(callback));
    ActualPosition = {startPos.x, startPos.y, 0.0f};
    distance = 0.0f;
    const engine::Vec3 d = targetPos - startPos;
    const float length = Length(d);
    DirectionVector = length <= 0.00001f ? engine::Vec3{} : d * (1.0f / length);
    StepVector = DirectionVector * ActualSpeed();
    StepDistance = Length(StepVector);
    slowTreshold = 0.75f * MaxDistance;
    UpdateProjectile();
    if (onActivate) onActivate();
    speedCoef = 1.0f;
    phase = 1;
    destReached = false;
    // The way back is found on the thrower's x: without a thrower, or with no sideways
    // flight, it would never come back.
    if (!FiredByCharacter)
        RefuseEndlessFlight("no thrower to come back to");
    else if (StepDistance <= 0.0f)
        RefuseEndlessFlight(length <= 0.00001f ? "start equals target" : "no speed");
    else if (DirectionVector.x == 0.0f)
        RefuseEndlessFlight("no sideways flight");
    SetEnabled(true);
}

void ProjectileMotionBoomerang::UpdateProjectile() { PlaceAt(ActualPosition, MotionRotation); }

void ProjectileMotionBoomerang::Advance(float dt) {
    ActualPosition = ActualPosition + StepVector * (dt * speedCoef);
    distance += StepDistance * dt * speedCoef;

    bool turningPoint = false;
    bool end = false;
    if (phase == 1) {
        // The drop is per frame: 1, 0.8, 0.64 and so on. It first falls under 0.1 after 11 frames
        // (about 0.086), and that triggers the turn.
        if (distance > slowTreshold) speedCoef = speedCoef / 1.25f;
        turningPoint = std::fabs(speedCoef) < 0.1f;
    } else {
        speedCoef = speedCoef < 1.0f ? speedCoef * 1.25f : 1.0f;
        const float throwerX = FiredByCharacter ? FiredByCharacter->transform().position().x : ActualPosition.x;
        // DirectionVector keeps the outward heading while StepVector alone is reversed, so a throw
        // to positive x ends once it is back below the thrower's x. That x is read anew each
        // frame, so a thrower who has moved is still met.
        end = DirectionVector.x > 0.0f ? ActualPosition.x < throwerX : ActualPosition.x > throwerX;
    }

    if (turningPoint) {
        phase = 2;
        StepVector = StepVector * -1.0f;
        destReached = false;
    } else if (end) {
        Finish();
    } else {
        UpdateProjectile();
    }
}
