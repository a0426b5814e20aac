#include "Scripts/Equipment/Projectiles/ProjectileMotionBallistic.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float RadToDeg = 180.0f / 3.14159265358979323846f;

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Unsigned angle in degrees between straight down and `v` (0 for a zero vector).
float AngleFromDown(engine::Vec2 v) {
    const float length = Length(v);
    if (length <= 0.0f) return 0.0f;
    const float cosine = std::clamp(-v.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * RadToDeg;
}
}  // namespace

void ProjectileMotionBallistic::Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos,
                                     engine::Vec3 targetPos, GeneralCallback onActivate, GeneralCallback callback) {
    BeginFlight(firedByCharacter, std::move(callback));
    ActualPosition = PreviousPosition = startPos.xy();
    const engine::Vec2 d = targetPos.xy() - startPos.xy();
    TotalDistance = Length(d);
    DirectionVector = TotalDistance <= 0.00001f ? engine::Vec2{} : d * (1.0f / TotalDistance);

    DirectionVector = RotateVector(DirectionVector, DirectionVector.x > 0.0f ? StartAngle : -StartAngle);
    const bool targetRight = d.x >= 0.0f;
    if ((DirectionVector.x >= 0.0f) != targetRight) DirectionVector.x = targetRight ? 0.02f : -0.02f;

    StepVector = DirectionVector * ActualSpeed();
    StepDistance = Length(StepVector);

    if (TotalDistance <= 0.00001f || StepDistance <= 0.0f) {
        // Nothing to fly along (or no speed): the bend would divide by zero and the arrow
        // would hang in the air for ever.
        RotationAngle = 0.0f;
        RefuseEndlessFlight(TotalDistance <= 0.00001f ? "start equals target" : "no speed");
    } else {
        const float s = StepVector.x < 0.0f ? 1.0f : -1.0f;
        RotationAngle =
            s * StartAngle / (TotalDistance / StepDistance) * (std::fabs(DirectionVector.y) * 0.15f + 1.9f);
    }

    UpdateArrow();
    if (onActivate) onActivate();
    SetEnabled(true);
}

void ProjectileMotionBallistic::UpdateArrow() {
    transform().SetPosition({ActualPosition.x, ActualPosition.y, 0.0f});
    const float b = AngleFromDown(StepVector);
    transform().SetRotation(StepVector.x > 0.0f ? b + 90.0f : -b + 90.0f);
}

void ProjectileMotionBallistic::Advance(float dt) {
    ActualPosition = ActualPosition + StepVector * dt;
    if (GroundAltitude > ActualPosition.y)
        Finish();
    else
        UpdateArrow();
    // Bends until it falls at more than about 63 degrees, then keeps its line.
    if (StepVector.y > 0.0f || std::fabs(StepVector.x) > 0.5f * std::fabs(StepVector.y))
        StepVector = RotateVector(StepVector, RotationAngle * dt);
    PreviousPosition = ActualPosition;
}
