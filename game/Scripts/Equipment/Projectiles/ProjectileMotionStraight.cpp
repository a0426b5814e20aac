/*
 * Flies a projectile in a straight line and ends it after a set length. The target gives the
 * direction only, so the flight may stop short of it or pass it.
 */
#include "Scripts/Equipment/Projectiles/ProjectileMotionStraight.h"

#include <cmath>

#include "engine/core/Random.h"

namespace {
float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

void ProjectileMotionStraight::Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos,
                                    engine::Vec3 targetPos, GeneralCallback onActivate, GeneralCallback callback) {
    BeginFlight(firedByCharacter, std::move(callback));
    ActualPosition = {startPos.x, startPos.y, 0.0f};
    distance = 0.0f;
    const engine::Vec3 d = targetPos - startPos;
    const float length = Length(d);
    DirectionVector = length <= 0.00001f ? engine::Vec3{} : d * (1.0f / length);
    StepVector = DirectionVector * ActualSpeed();
    StepDistance = Length(StepVector);
    UpdateProjectile();
    if (onActivate) onActivate();
    // At zero speed the distance stays 0, which exceeds MaxDistance only when that is negative;
    // such a flight ends by itself.
    if (StepDistance <= 0.0f && MaxDistance >= 0.0f)
        RefuseEndlessFlight(length <= 0.00001f ? "start equals target" : "no speed");
    SetEnabled(true);
}

void ProjectileMotionStraight::UpdateProjectile() {
    const float r = JitterY != 0.0f ? engine::Random::Global().Range(-JitterY, JitterY) : 0.0f;
    // The jitter goes into the placed position and not into ActualPosition, so the offsets do not
    // add up.
    PlaceAt({ActualPosition.x, ActualPosition.y + r, ActualPosition.z}, MotionRotation);
}

void ProjectileMotionStraight::Advance(float dt) {
    ActualPosition = ActualPosition + StepVector * dt;
    // StepDistance is units per second: at speed 15 a MaxDistance of 10 is passed after about 0.67
    // seconds.
    distance += StepDistance * dt;
    if (distance > MaxDistance)
        Finish();
    else
        UpdateProjectile();
}
