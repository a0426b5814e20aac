/*
 * Interpolates a position over Duration: GoCustom stores the ends and enables the component,
 * Update steps it, and both hand over to Finish to place the object exactly and call back.
 */
#include "Scripts/Tweens/TransformMove.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void TransformMove::GoCustom(engine::Vec3 _startPos, engine::Vec3 _endPos, bool _immediately,
                             GeneralCallback _callback) {
    startPos = _startPos;
    endPos = _endPos;
    callback = std::move(_callback);
    if (_immediately) {
        Finish();
        return;
    }
    t = 0;
    SetEnabled(true);
}

void TransformMove::Update() {
    if (t >= 1) {
        Finish();
        return;
    }
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 1.0f;
    transform().SetPosition(startPos + (endPos - startPos) * std::clamp(t, 0.0f, 1.0f));
}

void TransformMove::Finish() {
    // Comes before the callback, so a move started from there stays enabled.
    SetEnabled(false);
    transform().SetPosition(endPos);
    const GeneralCallback done = callback;
    if (done) done();
}
