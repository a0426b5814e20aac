/*
 * Animates an object's local position and scale over `duration`, then calls back. Go sets the
 * start and end values and enables the component, Update advances `t` from 0 while it is enabled,
 * and Finish disables it and sets the exact end values. A Go during a running move replaces its
 * callback, which is then not called.
 */
#include "Scripts_BM/Tweens/MoveScale_BM.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

void MoveScale_BM::Go(bool show, engine::Vec3 startPosition, engine::Vec3 endPosition, engine::Vec3 startScale_,
                      engine::Vec3 endScale_, OnMoveScaleFinish onFinish) {
    showing = show;
    callback = std::move(onFinish);
    if (show) {
        originalPos = startPos = {startPosition.x, startPosition.y, ZpositionCorrection};
        endPos = {endPosition.x, endPosition.y, ZpositionCorrection};
        originalScale = startScale = startScale_;
        endScale = endScale_;
    } else {
        const engine::Vec3 here = transform().localPosition();
        startPos = {here.x, here.y, ZpositionCorrection};
        // Relies on an earlier show having filled originalPos and originalScale.
        endPos = originalPos;
        startScale = transform().localScale();
        endScale = originalScale;
    }
    pos = startPos;
    scale = startScale;
    transform().SetLocalPosition(pos);
    transform().SetLocalScale(scale);
    t = 0;
    if (duration > 0)
        SetEnabled(true);
    else
        Finish();
}

void MoveScale_BM::Update() {
    lerpValue = showing ? t : 1 - t;
    pos = {startPos.x + motionCurveX.Evaluate(lerpValue), startPos.y + motionCurveY.Evaluate(lerpValue), startPos.z};
    const float c = std::clamp(t, 0.0f, 1.0f);
    scale = startScale + (endScale - startScale) * c;
    transform().SetLocalPosition(pos);
    transform().SetLocalScale(scale);
    // Drawn first, advanced after: with duration 0.25 and frames of 0.1 s, three updates draw t =
    // 0, 0.4 and 0.8, then t reaches 1.2 and Finish runs.
    t += engine::FrameClock::Instance().DeltaTime() / duration;
    if (t > 1) Finish();
}

void MoveScale_BM::Finish() {
    SetEnabled(false);
    transform().SetLocalPosition(endPos);
    transform().SetLocalScale(endScale);
    // Taken out of the member before the call, so the callback may start a new Go whose own
    // callback is not wiped afterwards.
    OnMoveScaleFinish finished = std::move(callback);
    callback = nullptr;
    if (finished) finished();
}
