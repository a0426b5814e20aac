#pragma once
// Moves and scales an object in (from a start to an end position and scale) or back out to
// where and how large it was when last shown, on frame time, then calls back. The position
// follows two offset curves; the end position is reached on the last frame.

#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MoveScale_BM : public engine::Component {
public:
    using OnMoveScaleFinish = std::function<void()>;

    MoveScale_BM() { SetEnabled(false); }
    MoveScale_BM(const MoveScale_BM&) = default;

    engine::AnimationCurve motionCurveX = engine::AnimationCurve::Constant(0);
    engine::AnimationCurve motionCurveY = engine::AnimationCurve::Constant(0);
    float duration = 0;  // 0: at once
    float t = 0, lerpValue = 0;
    float ZpositionCorrection = 0;  // the z of every position
    engine::Vec3 originalPos, startPos, endPos, pos;
    engine::Vec3 scale, originalScale, startScale, endScale;
    bool showing = false;
    OnMoveScaleFinish callback;

    // Showing moves from `startPosition` to `endPosition` and scales from `startScale` to
    // `endScale`; hiding ignores them and returns to the last shown start.
    void Go(bool show, engine::Vec3 startPosition, engine::Vec3 endPosition, engine::Vec3 startScale_,
            engine::Vec3 endScale_, OnMoveScaleFinish onFinish);
    void Finish();
    void ResetToZero() { transform().SetLocalScale({0, 0, 0}); }

    void Update() override;
};
