#pragma once
// A sparkle effect of the interface: a set of self-animating sparkles, each growing and
// shrinking along a curve after a random pause, with a random size and spin per cycle.

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class EfectPS : public engine::Component {
public:
    virtual void Initialize() {}
    virtual void StartEffect() {}
    virtual void StopEffect() {}
};

class EffectPS_single_sparkle : public engine::Component {
public:
    EffectPS_single_sparkle() { SetEnabled(false); }
    EffectPS_single_sparkle(const EffectPS_single_sparkle& o)
        : Component(o), SparkleRT(o.SparkleRT), SparkleImage(o.SparkleImage), Duration(o.Duration),
          SizeCurve(o.SizeCurve) {}

    engine::RectTransform* SparkleRT = nullptr;
    engine::Image* SparkleImage = nullptr;
    float Duration = 1;
    engine::AnimationCurve SizeCurve;
    engine::Vec2 offsetX, offsetY;
    engine::Vec2 size, pos;
    engine::Vec3 rotation;  // degrees per frame
    float maxSize = 0;
    float t = 0;
    float delay = 0;
    float maxDelay = 0;
    float actualMaxSize = 0;

    void Initialize(engine::Vec2 _offsetX, engine::Vec2 _offsetY, float _maxSize, float _maxDelay);
    // A new size, pause and spin for the next cycle.
    void RefreshParams();
    void StartEffect();
    void StopEffect();
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};

class EffectPS_sparkles : public EfectPS {
public:
    // Where further sparkles would be made from, and under what; the sparkles are placed in
    // the scene instead, so nothing reads these two.
    engine::GameObject* SparkleTemplate = nullptr;
    engine::Transform* SparkleRoot = nullptr;
    std::vector<EffectPS_single_sparkle*> Sparkles;
    engine::Vec2 OffsetX{-1, 1};
    engine::Vec2 OffsetY{-1, 1};
    float MaxSize = 30;
    float MaxDelay = 2;
    bool initialized = false;

    // The first start initialises every sparkle once.
    void StartEffect() override;
    void StopEffect() override;
};
