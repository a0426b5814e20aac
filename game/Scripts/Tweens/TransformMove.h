#pragma once
// Moves an object in a straight line between two world positions, then calls back. The
// frame that reaches the end places it there; the next one finishes. Idle until GoCustom.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TransformMove : public engine::Component {
public:
    TransformMove() { SetEnabled(false); }
    TransformMove(const TransformMove& other) : Component(other), Duration(other.Duration) {}

    float Duration = 0.1f;
    GeneralCallback callback;
    engine::Vec3 startPos, endPos;
    float t = 0;

    void GoCustom(engine::Vec3 _startPos, engine::Vec3 _endPos, bool _immediately, GeneralCallback _callback);
    void Finish();
    void Update() override;
};
