#pragma once
// Scales a screen element along two curves over its progress, forwards or backwards, then
// calls back. Idle until Go; starts at the curves' beginning.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class RectTransform; }

class RectTransformScale : public engine::Component {
public:
    RectTransformScale() { SetEnabled(false); }
    RectTransformScale(const RectTransformScale& o)
        : Component(o), rt(o.rt), CurveX(o.CurveX), CurveY(o.CurveY), Duration(o.Duration) {}

    engine::RectTransform* rt = nullptr;
    engine::AnimationCurve CurveX, CurveY;
    float Duration = 0.3f;
    bool forward = true;
    GeneralCallback callback;
    float t = 0;
    engine::Vec3 scale{1, 1, 1};

    void Awake() override { SetScale(0); }
    void Go(bool _forward, GeneralCallback _callback);
    void SetScale(float _time);
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
