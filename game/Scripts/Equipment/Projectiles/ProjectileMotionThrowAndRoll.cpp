/*
 * Throws a projectile that bounces, rolls and rests before it ends. Fire loads the phase counter
 * from Phases and Advance counts it down: 2 and above are in the air, 1 is the roll, 0 the rest.
 * With Phases 3 that gives the arc, one hop, the roll and the rest.
 */
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowAndRoll.h"

namespace {
// Compares the squared length, so a vector shorter than 0.00001 counts as zero.
bool IsZero(engine::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }
}  // namespace

void ProjectileMotionThrowAndRoll::Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos,
                                        engine::Vec3 targetPos, GeneralCallback onActivate, GeneralCallback callback) {
    BeginFlight(firedByCharacter, std::move(callback));
    DirectionVector = ThrowDirection(startPos, targetPos, StartAngle);
    StepVector = DirectionVector * ActualSpeed();
    motionRotation = MotionRotation;
    ActualPosition = {startPos.x, startPos.y, 0.0f};
    UpdateProjectile();
    if (onActivate) onActivate();
    finished = false;
    phase = Phases;
    coef = DescendCoef;
    t = 0.0f;
    // A negative phase matches no branch of Advance. Counts of 0 and 1 skip the air, so their
    // timers end them without any descent. A HopSlowDown of 0 would turn the bounce into an
    // infinite speed.
    if (Phases < 0)
        RefuseEndlessFlight("a negative number of phases");
    else if (Phases >= 2 && DescendCoef <= 0.0f && StepVector.y >= 0.0f)
        RefuseEndlessFlight("no descent");
    else if (Phases >= 2 && HopSlowDown <= 0.0f)
        RefuseEndlessFlight("no bounce slow-down");
    SetEnabled(true);
}

void ProjectileMotionThrowAndRoll::UpdateProjectile() { PlaceAt(ActualPosition, motionRotation); }

void ProjectileMotionThrowAndRoll::Advance(float dt) {
    // The flag set at the end of the rest is acted on one frame later.
    if (finished) {
        Finish();
        return;
    }
    if (phase >= 2) {  // the flight and the hops
        ActualPosition = ActualPosition + StepVector * dt;
        StepVector.y -= coef;
        UpdateProjectile();
        // Earlier arcs keep their horizontal speed: with Phases 5 the slowing starts at the third
        // arc. At 0.99 per frame about 0.55 of the speed is left after 60 frames.
        if (phase <= 3) {
            StepVector.x *= SlowDownX;
            if (!IsZero(motionRotation)) motionRotation.z *= SlowDownX;
        }
        if (ActualPosition.y < 0.0f) {
            ActualPosition.y = 0.0f;
            // Divided: a slow-down of 0.5 makes the bounce twice as fast.
            StepVector.y = StepVector.y / -HopSlowDown;
            phase -= 1;
            if (phase == 1) {
                t = RollOnlyDuration;
                coef = 0.0f;
            }
        }
    } else if (phase == 1) {  // rolling on the ground
        ActualPosition.x += StepVector.x * dt;
        StepVector.x *= SlowDownX;
        if (!IsZero(motionRotation)) motionRotation.z *= SlowDownX;
        UpdateProjectile();
        t -= dt;
        if (t < 0.0f) {
            phase = 0;
            t = StayStillDuration;
        }
    } else if (phase == 0) {  // resting
        t -= dt;
        if (t < 0.0f) finished = true;
    }
}
