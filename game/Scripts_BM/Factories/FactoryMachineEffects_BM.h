#pragma once
// The small endless animations of a factory's machines while it operates: fans and wheels
// that turn, gauge needles that swing, overheat bars that rise and fall, and a belt that
// scrolls. Each moves its `Target` (or its own object when none is set) on the plain frame
// time, is idle until `Go` and idle again after `Stop`. An effect with nothing to move, or a
// belt with no width, stays idle instead of running on nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class FactoryMachineEffect_BM : public engine::Component {
public:
    FactoryMachineEffect_BM() { SetEnabled(false); }
    engine::Image* Sprite = nullptr;  // what is drawn; without it the effect does not run
    virtual void Go() = 0;
    void Stop() { SetEnabled(false); }
    bool Running() const { return enabled(); }

protected:
    bool HasSomethingToMove() const;
};

// Turns by `Speed` degrees each frame.
class FanWorking_BM : public FactoryMachineEffect_BM {
public:
    float Speed = 1;
    engine::Vec3 Rotation;
    void Go() override;
    void Update() override;
};

class WheelRotate_BM : public FactoryMachineEffect_BM {
public:
    float Speed = 1;
    engine::Vec3 Rotation;
    void Go() override;
    void RefreshParameters(bool initialization);
    void Update() override;
};

// A needle that swings one way for a random while at a random speed, then back.
class GaugeWorking_BM : public FactoryMachineEffect_BM {
public:
    float DurationMin = 0.2f, DurationMax = 1.8f;
    float SpeedMin = 1, SpeedMax = 1;
    bool OnlyUpperHalf = false;  // swings back before it points into the lower half
    float t = 0, Duration = 0;
    float Sign = 1;
    engine::Vec3 Rotation;
    void Go() override;
    void RefreshParameters(bool initialization);
    void Update() override;
};

// A bar whose height grows towards a random target in the upper half, then shrinks towards
// one in the lower half, and so on.
class OverheatBar_BM : public FactoryMachineEffect_BM {
public:
    float ScaleMin = 0.2f, ScaleMax = 1;
    float SpeedMin = 1, SpeedMax = 1;
    float Sign = 1;
    float TargetScaleY = 0;
    float Speed = 0;
    engine::Vec3 scale;
    void Go() override;
    void RefreshParameters(bool initialization);
    void Update() override;
};

// A belt: its offset grows by `Speed` each frame and wraps within (-1, 1); the belt's
// stripes (`Belt`) are shifted by that share of `Width`.
class ScrollSprite_BM : public FactoryMachineEffect_BM {
public:
    float Speed = 0.1f;
    engine::Transform* Belt = nullptr;
    float Width = 0;
    engine::Vec2 offset;
    void Go() override;
    void Update() override;
};
