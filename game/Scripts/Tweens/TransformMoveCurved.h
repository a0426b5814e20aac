#pragma once
// Moves an object between two world positions along two curves (the share of the way on
// each axis over the progress), then calls back. The depth stays as it is during the move;
// the end places the object at the end position, depth included. Idle until GoCustom.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TransformMoveCurved : public engine::Component {
public:
    TransformMoveCurved() { SetEnabled(false); }
    TransformMoveCurved(const TransformMoveCurved& o)
        : Component(o), Duration(o.Duration), TrajectoryCurveX(o.TrajectoryCurveX), TrajectoryCurveY(o.TrajectoryCurveY) {}

    float Duration = 0.1f;
    engine::AnimationCurve TrajectoryCurveX, TrajectoryCurveY;
    GeneralCallback callback;
    engine::Vec3 startPos, endPos, trajectory, pos;
    float t = 0;

    void GoCustom(engine::Vec3 _startPos, engine::Vec3 _endPos, bool _immediately, GeneralCallback _callback);
    void Finish();
    void Update() override;
};
