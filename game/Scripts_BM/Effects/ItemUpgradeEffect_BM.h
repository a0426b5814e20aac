#pragma once
// The pop of an upgraded item: it swells and shrinks along its scale curve while it shakes
// about its rotation curve, with its particles playing, for `Duration` seconds of the
// interface clock; then it rests at the curve's end, unrotated, and calls back. Idle until Go.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

namespace engine {
class ParticleEffect;
}

class ItemUpgradeEffect_BM : public engine::Component {
public:
    ItemUpgradeEffect_BM() { SetEnabled(false); }

    std::vector<engine::ParticleEffect*> UpgradeEffects;
    float Duration = 2;
    float RotationMaxZ = 3;  // degrees of shake either way
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Constant(1);
    engine::AnimationCurve RotationCurve = engine::AnimationCurve::Constant(0);
    float t = 0;

    void Go(GeneralCallback callback);
    void Finish();
    void SetScale(float time);
    void Update() override;

private:
    GeneralCallback callback_;
};
