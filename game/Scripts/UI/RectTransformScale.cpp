/*
 * Samples two curves by progress and writes the result as the element's width and height scale. Go
 * applies the first sample at once, and the frame after the progress reaches 1 applies the last
 * one, goes idle and calls back.
 */
#include "Scripts/UI/RectTransformScale.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void RectTransformScale::SetScale(float _time) {
    if (!rt) return;
    // Backwards reads the same curves from their end: a progress of 0.25 samples them at 0.75.
    const float s = forward ? _time : 1 - _time;
    rt->transform().SetLocalScale({CurveX.Evaluate(s), CurveY.Evaluate(s), scale.z});
}

void RectTransformScale::Go(bool _forward, GeneralCallback _callback) {
    forward = _forward;
    callback = std::move(_callback);
    SetScale(0);
    t = 0;
    SetEnabled(true);
}

void RectTransformScale::Update() {
    if (t >= 1) {
        SetEnabled(false);
        SetScale(1);
        // A copy, since the callback may call Go and replace the stored one while it runs.
        const GeneralCallback done = callback;
        if (done) done();
        return;
    }
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 1.0f;
    SetScale(t);
}

void RectTransformScale::OnCloned(const engine::CloneMap& map) { rt = map.Remap(rt); }
