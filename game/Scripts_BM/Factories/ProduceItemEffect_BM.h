#pragma once
// The item that hops on the spot and then flies from a list slot into the factory that
// makes it when a production is started from a page other than the factory screen. First
// it hops along its first height curve for `DurationPhase1` seconds, then flies straight to
// its end along its second height curve for `DurationPhase2` seconds, fading and spinning;
// on arrival it goes back to its pool, plays its sound, switches off and calls back with the
// item. Frame time; world positions; its own canvas, off while it sleeps (on a screen
// canvas its picture stands where the game camera sees its world position).

#include <functional>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class Canvas;
class Image;
class Sprite;
}  // namespace engine
class ProduceItemEffectPool_BM;

class ProduceItemEffect_BM : public engine::Component {
public:
    using OnProductionEffectFinish = std::function<void(const ProcessedIndexedItem&)>;

    ProduceItemEffect_BM() { SetEnabled(false); }

    engine::Canvas* Canvas = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::AnimationCurve FadeCurve = engine::AnimationCurve::Constant(1);
    engine::AudioClip* OnFinishSound = nullptr;
    float DurationPhase1 = 0.5f;
    float StartingAlpha = 0.5f;
    engine::AnimationCurve TrajectoryCurveY1 = engine::AnimationCurve::Constant(0);
    float TrajectoryAmplitude1 = 0.5f;
    float DurationPhase2 = 0.8f;
    engine::AnimationCurve TrajectoryCurveY2 = engine::AnimationCurve::Constant(0);
    float RotationFrom = 10;  // degrees per frame
    float RotationTo = 10;

    // `returnToOrigin` makes the flight end where it began.
    void Go(bool returnToOrigin, const ProcessedIndexedItem& processedItem, const engine::Sprite* sprite,
            float imageSize, engine::Vec3 startPos, engine::Vec3 endPos, ProduceItemEffectPool_BM* pool,
            OnProductionEffectFinish callback);
    void Deactivate();
    void Finish();

    float t = 0;
    engine::Vec3 Pos, StartPos, EndPos;
    float Rotation = 0;
    engine::Color Col{1, 1, 1, 1};
    int Phase = 1;
    ProcessedIndexedItem ProcessedItem{nullptr, 0};

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Place(engine::Vec3 p);
    OnProductionEffectFinish callback_;
    ProduceItemEffectPool_BM* pool_ = nullptr;
};
