/*
 * Steps a position by feeding the progress to one curve per axis, with GoCustom setting up the run
 * and Finish closing it.
 */
#include "Scripts/Tweens/TransformMoveCurved.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void TransformMoveCurved::GoCustom(engine::Vec3 _startPos, engine::Vec3 _endPos, bool _immediately,
                                   GeneralCallback _callback) {
    startPos = _startPos;
    endPos = _endPos;
    callback = std::move(_callback);
    // The curves scale this difference: from x 2 to x 6 it is 4, so a curve value of 0.5 gives x
    // 4.
    trajectory = endPos - startPos;
    if (_immediately) {
        Finish();
        return;
    }
    t = 0;
    SetEnabled(true);
}

void TransformMoveCurved::Update() {
    if (t >= 1) {
        Finish();
        return;
    }
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 1.0f;
    // The curves see the progress unclamped; the depth is the working position's own.
    pos.x = startPos.x + TrajectoryCurveX.Evaluate(t) * trajectory.x;
    pos.y = startPos.y + TrajectoryCurveY.Evaluate(t) * trajectory.y;
    transform().SetPosition(pos);
}

void TransformMoveCurved::Finish() {
    // Disabling after the callback would halt a move started from it.
    SetEnabled(false);
    transform().SetPosition(endPos);
    const GeneralCallback done = callback;
    if (done) done();
}
