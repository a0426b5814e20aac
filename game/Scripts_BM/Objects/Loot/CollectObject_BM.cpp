/*
 * Flies an object to its collector, aiming anew at each update so that it follows a moving one,
 * and speeding up and spinning on the way. Collect sets the starting values and enables the
 * component; Update then moves it until Finish, called with false on arrival and true when the
 * collector is missing or disabled.
 */
#include "Scripts_BM/Objects/Loot/CollectObject_BM.h"

#include <cmath>

#include "Scripts/Objects/Collector.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void CollectObject_BM::Collect(::Collector* collector, GeneralCallback finished, GeneralCallback cancelled) {
    CollectObject::Collect(collector, std::move(finished), std::move(cancelled));
    ActualPos = transform().position();
    Speed = StartSpeed;
    RotationVector = {0, 0, engine::Random::Global().Range(RotateSpeedFrom, RotateSpeedTo)};
    const engine::Vec3 target = Collector ? Collector->transform().position() : ActualPos;
    DirectionVector = GetDirection(ActualPos, target, Speed);
    // Starting with equal signs keeps the first update from taking a leftover sign for a pass.
    ActualSignOldX = ActualSignX;
    ActualSignOldY = ActualSignY;
    SetEnabled(true);
}

engine::Vec3 CollectObject_BM::GetDirection(engine::Vec3 startPos, engine::Vec3 targetPos, float speed) {
    const float dx = targetPos.x - startPos.x;
    const float dy = targetPos.y - startPos.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    engine::Vec3 step{0, 0, 0};
    if (distance > 1e-5f) {
        // Scales the offset to this frame's travel: offset (3, 4), speed 5 and 0.02 s give k =
        // 0.02 and a step of (0.06, 0.08), length 0.1.
        const float k = speed * InGameDeltaTime() / distance;
        step = {dx * k, dy * k, 0};
    }
    ActualSignX = step.x >= 0 ? 1.0f : -1.0f;
    ActualSignY = step.y >= 0 ? 1.0f : -1.0f;
    return step;
}

void CollectObject_BM::Update() {
    if (!Collector) {
        Finish(true);
        return;
    }
    // Also refreshes the signs that the arrival test compares, so it must come before that test.
    DirectionVector = GetDirection(transform().position(), Collector->transform().position(), Speed);
    if (!Collector->enabled()) {
        Finish(true);
        return;
    }
    // Past the collector on both axes: it has arrived. Level on one axis, it would keep
    // that axis's sign for ever, so arriving within one step of it counts too.
    const bool passed = ActualSignX != ActualSignOldX && ActualSignY != ActualSignOldY;
    const engine::Vec3 here = transform().position();
    const engine::Vec3 there = Collector->transform().position();
    const float dx = there.x - here.x, dy = there.y - here.y;
    const float stepLength = std::sqrt(DirectionVector.x * DirectionVector.x + DirectionVector.y * DirectionVector.y);
    // At speed 6 and 0.02 s the step is 0.12, so a collector 0.05 away counts as reached instead
    // of being overshot.
    const bool reached = std::sqrt(dx * dx + dy * dy) <= stepLength;
    if (passed || reached) {
        Finish(false);
        return;
    }
    transform().SetPosition(here + DirectionVector);
    transform().SetRotation(transform().rotation() + RotationVector.z * InGameDeltaTime());
    // Raised after the move, so the first step uses StartSpeed itself.
    Speed *= AccelerationCoef;
    ActualSignOldX = ActualSignX;
    ActualSignOldY = ActualSignY;
}
