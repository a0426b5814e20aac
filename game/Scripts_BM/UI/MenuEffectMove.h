#pragma once
// Carries a menu decoration through the world to a point at Speed world units per second of
// frame time. The two curves are factors on the x and y of the straight
// path (not offsets), so a curve that dips below 1 bends the flight.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MenuEffectMove : public engine::Component {
public:
    MenuEffectMove() { SetEnabled(false); }
    MenuEffectMove(const MenuEffectMove&) = default;

    float Speed = 1.5f;
    engine::Vec3 startPosition, endPosition;
    GeneralCallback callback;
    float elapsed = 0;  // frame time since Go
    float journeyLength = 0;
    engine::AnimationCurve trajectoryX = engine::AnimationCurve::Constant(1);
    engine::AnimationCurve trajectoryY = engine::AnimationCurve::Constant(1);

    // From where the object is now to `endPos`; a landing spot equal to the start arrives at once.
    void Go(engine::Vec3 endPos, const engine::AnimationCurve& _trajectoryX, const engine::AnimationCurve& _trajectoryY,
            GeneralCallback _callback);
    void Stop() { SetEnabled(false); }
    void Update() override;

private:
    void Step(float u);
};
