/*
 * Flies a pooled icon from one point to another: Go stores the flight's numbers and switches the
 * component on, Update runs the hidden wait and then moves, turns and fades the icon, and Finish
 * switches it off and hands it to the callback. `t` serves both stages, as seconds during the wait
 * and as a 0 to 1 share of the path afterwards. CanvasPoint gives points in the units Place writes
 * on a canvas, so its results can go straight into Go. Landing neither hides the icon nor returns
 * it to the pool; that is left to whoever receives the callback.
 */
#include "Scripts_BM/Factories/MoveToFactory_BM.h"

#include <algorithm>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/Helpers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// The size the interface is laid out for; elements anchored at the middle do not depend on it.
constexpr engine::Vec2 kCanvasSize{1280, 720};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The element's size, and its centre's offset from its canvas's centre.
void Measure(const engine::Transform& t, engine::Vec2& size, engine::Vec2& centre) {
    const engine::Transform* parent = t.parent();
    const auto* rt = t.gameObject().GetComponent<engine::RectTransform>();
    // The walk up the parents ends at a canvas, at an element without a parent or at one without a
    // RectTransform; each counts as the full 1280 by 720 area centred on zero. Scale and rotation
    // on the way do not enter the result.
    if (!parent || !rt || t.gameObject().GetComponent<engine::Canvas>()) {
        size = kCanvasSize;
        centre = {};
        return;
    }
    engine::Vec2 parentSize, parentCentre;
    Measure(*parent, parentSize, parentCentre);
    // Anchors take a share of the parent and sizeDelta is added: under a parent 1280 wide, anchors
    // 0 and 1 with a sizeDelta of -80 give 1200, while equal anchors leave sizeDelta alone as the
    // size.
    size = {parentSize.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
            parentSize.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
    // The pivot's offset from the parent's centre. With both anchors at 0 and no anchoredPosition,
    // a 1280 wide parent puts it at -640.
    const engine::Vec2 pivotAt{parentSize.x * (Lerp(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x) - 0.5f) +
                                   rt->anchoredPosition.x,
                               parentSize.y * (Lerp(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y) - 0.5f) +
                                   rt->anchoredPosition.y};
    // Steps from the pivot to the element's middle: a pivot of 0 in a 200 wide element adds 100, a
    // pivot of 0.5 adds nothing.
    centre = {parentCentre.x + pivotAt.x + (0.5f - rt->pivot.x) * size.x,
              parentCentre.y + pivotAt.y + (0.5f - rt->pivot.y) * size.y};
}
}  // namespace

engine::Vec3 MoveToFactory_BM::CanvasPoint(const engine::Transform& element) {
    engine::Vec2 size, centre;
    Measure(element, size, centre);
    return {centre.x, centre.y, 0};
}

void MoveToFactory_BM::Place(engine::Vec3 p) {
    // On a canvas the icon is anchored at the middle of a canvas-wide layer.
    if (auto* rt = GetComponent<engine::RectTransform>())
        rt->anchoredPosition = {p.x, p.y};
    else
        transform().SetPosition(p);
}

// The image pointer goes through the clone map so that a copy draws with its own image and not the
// template's.
void MoveToFactory_BM::OnCloned(const engine::CloneMap& map) { SpriteRenderer = map.Remap(SpriteRenderer); }

void MoveToFactory_BM::Go(const ProcessedIndexedItem& product, const IndexedItem* resourceItem, engine::Vec3 start,
                          engine::Vec3 end, float /*delay*/, float worldSize, OnMoveToFactoryFinish onFinish) {
    processedItem = product;
    if (SpriteRenderer) {
        // Only a Valuable brings its own scale; another kind of item, or a null one, uses 1. A
        // worldSize of 2, a coefficient of 1.5 and 100 pixels per unit fit the icon to 300.
        const auto* valuable = dynamic_cast<const Valuable*>(resourceItem);
        const float coef = valuable ? valuable->DropScaleCoef : 1.0f;
        Helpers::FitSpriteToImage(resourceItem ? resourceItem->Icon : nullptr, SpriteRenderer,
                                  worldSize * coef * PixelsPerWorldUnit);
    }
    startPos = start;
    endPos = end;
    callback = std::move(onFinish);
    engine::Random& random = engine::Random::Global();
    // The wait, height noise and turn are drawn once per flight, so icons sent off together do not
    // move as one.
    delay = random.Range(0.0f, DelayMax);
    amplitudeCoef = random.Range(-AmplitudeNoise, AmplitudeNoise);
    rotation = random.Range(-RotationAmplitude, RotationAmplitude);
    Place(start);
    transform().SetLocalRotation(0);
    // Restores the opacity of the path's start, since a reused icon still has the one its last
    // flight ended with.
    SetColor(0);
    t = 0;
    // A wait of exactly zero skips the hidden stage: the image shows at once and the first Update
    // already moves it.
    delaying = delay > 0;
    gameObject().SetActive(true);
    if (SpriteRenderer) SpriteRenderer->SetEnabled(!delaying);
    SetEnabled(true);
}

void MoveToFactory_BM::SetColor(float time) {
    if (!SpriteRenderer) return;
    SpriteRenderer->color.a = std::clamp(AlphaInTime2.Evaluate(time), 0.0f, 1.0f);
}

void MoveToFactory_BM::Update() {
    const float dt = InGameDeltaTime();
    if (delaying) {
        t += dt;
        if (t > delay) {
            // `t` changes from seconds to a share of the path here. This frame only reveals the
            // image at the start point; movement begins with the next Update.
            t = 0;
            delaying = false;
            if (SpriteRenderer) SpriteRenderer->SetEnabled(true);
        }
        return;
    }
    const float s = std::clamp(t, 0.0f, 1.0f);
    engine::Vec3 p{startPos.x + (endPos.x - startPos.x) * s, startPos.y + (endPos.y - startPos.y) * s,
                   startPos.z + (endPos.z - startPos.z) * s};
    p.y += TrajectoryY.Evaluate(t) * Amplitude;
    // The noise is a constant offset in the middle of the path only, so the two ends stay where
    // start, end and the height curve put them.
    if (t > 0.1f && t < 0.9f) p.y += amplitudeCoef;
    Place(p);
    transform().SetLocalRotation(transform().localRotation() + rotation);
    SetColor(t);
    // A zero duration lands at once instead of dividing by it.
    t += Duration2 > 0 ? dt / Duration2 : 2.0f;
    // The step comes after the drawing, so the last pose shown has `t` at 1 or less: with a
    // duration of 0.8 and frames of 0.4 seconds the poses are at 0, 0.5 and 1.
    if (t > 1) Finish();
}

void MoveToFactory_BM::Finish() {
    // Switching off must come before the callback; done afterwards it would stop a new flight that
    // the callback had just started.
    SetEnabled(false);
    if (callback) {
        // The callback may start a new flight of this icon: it gets a copy of its own.
        OnMoveToFactoryFinish done = std::move(callback);
        // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
        callback = nullptr;
        done(this);
    }
}

// Stops a flight without calling back; the stored callback stays until the next Go replaces it.
void MoveToFactory_BM::Deactivate() {
    SetEnabled(false);
    if (SpriteRenderer) SpriteRenderer->SetEnabled(false);
}

MoveToFactory_BM* MoveToFactoryPool_BM::Get() {
    bool created = false;
    PooledObject<MoveToFactory_BM>* entry = GetInstance(created);
    return entry ? entry->ObjectInPool : nullptr;
}

int MoveToFactoryPool_BM::InUse() const {
    int n = 0;
    for (const auto& entry : Pool)
        if (!entry->Available) ++n;
    return n;
}

std::vector<MoveToFactory_BM*> MoveToFactoryPool_BM::All() const {
    std::vector<MoveToFactory_BM*> all;
    // Free icons are listed along with those in flight.
    for (const auto& entry : Pool) all.push_back(entry->ObjectInPool);
    return all;
}

void MoveToFactoryPool_BM::OnInstanceCreated(PooledObject<MoveToFactory_BM>& entry) {
    entry.ObjectInPool->Deactivate();
    // Go switches the object, the component and the image back on, so a hidden icon needs no other
    // preparation.
    entry.ObjectInPool->gameObject().SetActive(false);
}

void MoveToFactoryPool_BM::ReturnToPoolCustom(MoveToFactory_BM* icon) {
    icon->Deactivate();
    icon->gameObject().SetActive(false);
}
