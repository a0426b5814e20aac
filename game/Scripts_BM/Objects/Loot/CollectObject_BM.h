#pragma once
// The flight of a piece of loot to its collector: straight at it in the plane, spinning and
// faster every frame, until it has passed the collector on both axes. A collector that stops
// collecting cancels the flight.

#include "Scripts/Objects/CollectObject.h"
#include "engine/core/Math.h"

class CollectObject_BM : public CollectObject {
public:
    CollectObject_BM() { SetEnabled(false); }
    CollectObject_BM(const CollectObject_BM&) = default;

    float StartSpeed = 1;
    float AccelerationCoef = 1.1f;  // per frame
    float RotateSpeedFrom = -5, RotateSpeedTo = 5;

    engine::Vec3 ActualPos, RotationVector, DirectionVector;
    float Speed = 0;
    float ActualSignX = 1, ActualSignY = 1, ActualSignOldX = 1, ActualSignOldY = 1;

    void Collect(::Collector* collector, GeneralCallback finished, GeneralCallback cancelled) override;
    // This frame's step from start towards target at the current speed; sets the signs.
    engine::Vec3 GetDirection(engine::Vec3 startPos, engine::Vec3 targetPos, float speed);

    void Update() override;
};
