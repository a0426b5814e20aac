/*
 * Moves the object in a straight line at a given speed and calls back on arrival. Go fixes the
 * step per second and enables the component; Update then adds up the covered distance and disables
 * it again at the end.
 */
#include "Scripts_BM/Airship/AirshipFly_BM.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

void AirshipFly_BM::Go(engine::Vec3 destPos, float speed, bool slow, GeneralCallback cb) {
    DestPos = destPos;
    Speed = speed;
    slowNearFinish = slow;
    callback = std::move(cb);
    pos = transform().position();
    StartPos = pos;
    SlowCoef = 1;
    if (speed == 0) {
        MoveTo(destPos);
        SetEnabled(false);
        return;
    }
    DistancePartial = 0;
    const float dx = DestPos.x - StartPos.x, dy = DestPos.y - StartPos.y;
    Distance = std::sqrt(dx * dx + dy * dy);
    // Velocity in x and y: a gap of (3, 4) at speed 2 gives (1.2, 1.6). A gap of almost nothing
    // gives no step, which avoids dividing by zero.
    StepVector = Distance > 1e-5f ? engine::Vec3{dx / Distance * speed, dy / Distance * speed, 0} : engine::Vec3{};
    SetEnabled(true);
}

void AirshipFly_BM::MoveTo(engine::Vec3 p) { transform().SetPosition(p); }

void AirshipFly_BM::Update() {
    const float dt = (InGameTime ? *InGameTime : static_cast<const engine::Clock&>(engine::FrameClock::Instance())).DeltaTime();
    pos = pos + StepVector * (dt * SlowCoef);
    MoveTo(pos);
    DistancePartial += dt * Speed * SlowCoef;
    if (slowNearFinish && SpeedCurve && Distance > 0) SlowCoef = SpeedCurve(DistancePartial / Distance);
    // The last step may overshoot, so the object is set exactly on the destination, which also
    // brings in its z.
    if (DistancePartial > Distance) {
        SetEnabled(false);
        MoveTo(DestPos);
        if (callback) {
            // Called through a copy, because the callback may start a new flight with Go and so
            // replace the member while it runs.
            GeneralCallback cb = callback;
            cb();
        }
    }
}
