#pragma once
// The resource icon that flies from a product's slot into the factory's intake when a
// production starts, and its pool. A flight waits a short random delay hidden, then rises
// and falls along its height curve while it fades, turning a little each frame, and calls
// back when it lands. It runs on the in-game clock, so it halts during a pause.

#include <functional>
#include <memory>
#include <vector>

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
class IndexedItem;

class MoveToFactory_BM : public engine::Component {
public:
    using OnMoveToFactoryFinish = std::function<void(MoveToFactory_BM*)>;

    MoveToFactory_BM() { SetEnabled(false); }

    engine::Image* SpriteRenderer = nullptr;
    engine::AnimationCurve TrajectoryY = engine::AnimationCurve::EaseInOut(0, 0, 1, 0);  // height offset over the path
    engine::AnimationCurve AlphaInTime2 = engine::AnimationCurve::Constant(1);          // opacity over the path
    float DelayMax = 0.1f;
    float RotationAmplitude = 5.5f;  // degrees per frame at most
    float Amplitude = 3;             // height of the curve, in the units of the positions
    float AmplitudeNoise = 0.03f;
    float Duration2 = 0.8f;          // seconds of the approach
    float PixelsPerWorldUnit = 1;    // the icon's size is given in world units

    // Starts a flight of `resourceItem`'s icon for `product` from `start` to `end`.
    // `worldSize` is the icon's larger side in world units.
    void Go(const ProcessedIndexedItem& product, const IndexedItem* resourceItem, engine::Vec3 start, engine::Vec3 end,
            float delay, float worldSize, OnMoveToFactoryFinish callback);
    void Deactivate();
    void SetColor(float time);
    void Finish();

    const ProcessedIndexedItem& ProcessedItem() const { return processedItem; }
    bool Delaying() const { return delaying; }
    bool Flying() const { return enabled(); }

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // An interface element's centre as an offset from its canvas's centre, in canvas units:
    // where an icon anchored at the middle of a canvas-wide layer shows over that element.
    static engine::Vec3 CanvasPoint(const engine::Transform& element);

private:
    void Place(engine::Vec3 p);
    OnMoveToFactoryFinish callback;
    ProcessedIndexedItem processedItem{nullptr, 0};
    engine::Vec3 startPos, endPos;
    float t = 0;
    float delay = 0;
    float amplitudeCoef = 0;
    float rotation = 0;
    bool delaying = false;
};

// The flying icons: copies of one template, hidden when made and when they come back.
class MoveToFactoryPool_BM : public PoolRuntimeSet<MoveToFactory_BM> {
public:
    // An icon out of the pool (a new copy when none is free); null without a template.
    MoveToFactory_BM* Get();
    // Icons out of the pool now.
    int InUse() const;
    std::vector<MoveToFactory_BM*> All() const;

    void OnInstanceCreated(PooledObject<MoveToFactory_BM>& entry) override;
    void ReturnToPoolCustom(MoveToFactory_BM* icon) override;
};
