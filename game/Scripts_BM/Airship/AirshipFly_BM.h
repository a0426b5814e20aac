#pragma once
// Flies the airship from where it stands to a point (the main menu, an arrival, a departure)
// on its clock, optionally slowing by a curve of the covered fraction near the end.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Clock;
}

class AirshipFly_BM : public engine::Component {
public:
    using GeneralCallback = std::function<void()>;

    const engine::Clock* InGameTime = nullptr;  // none: the plain frame time
    // Speed factor by covered fraction 0..1; stays above 0 so a slowed flight ends. None: 1.
    std::function<float(float)> SpeedCurve;
    engine::Vec3 pos, StartPos, DestPos, StepVector;
    float Speed = 0, SlowCoef = 1, Distance = 0, DistancePartial = 0;
    bool slowNearFinish = false;
    GeneralCallback callback;

    // Speed 0 puts the object on the destination at once and calls nothing.
    void Go(engine::Vec3 destPos, float speed, bool slowNearFinish, GeneralCallback callback);
    void MoveTo(engine::Vec3 p);
    void Stop() { SetEnabled(false); }
    bool Flying() const { return enabled(); }

    void Update() override;
};
