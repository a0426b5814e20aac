/*
 * Drives a pooled picture through two timed phases: Go resets the state and switches it on, Update
 * advances the current phase, and Finish ends the run. Both phases share `t` as a 0 to 1 share of
 * their own duration. Each move goes through Place, which keeps the world position and the picture
 * on the canvas together.
 */
#include "Scripts_BM/Factories/ProduceItemEffect_BM.h"

#include <algorithm>

#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/ScreenPoint_BM.h"
#include "Scripts_BM/SharedAssets/ProduceItemEffectPool_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

void ProduceItemEffect_BM::OnCloned(const engine::CloneMap& map) {
    Canvas = map.Remap(Canvas);
    ItemImage = map.Remap(ItemImage);
}

void ProduceItemEffect_BM::Place(engine::Vec3 p) {
    transform().SetPosition(p);
    PlaceOverScreens(Canvas, ItemImage, p);
}

void ProduceItemEffect_BM::Go(bool returnToOrigin, const ProcessedIndexedItem& processedItem,
                              const engine::Sprite* sprite, float imageSize, engine::Vec3 startPos,
                              engine::Vec3 endPos, ProduceItemEffectPool_BM* pool, OnProductionEffectFinish callback) {
    ProcessedItem = processedItem;
    pool_ = pool;
    callback_ = std::move(callback);
    Helpers::FitSpriteToImage(sprite, ItemImage, imageSize);
    Pos = StartPos = startPos;
    // With returnToOrigin the second phase still runs in full, but start and end are the same
    // apart from any height left over from the hop.
    EndPos = returnToOrigin ? startPos : endPos;
    Rotation = engine::Random::Global().Range(RotationFrom, RotationTo);
    Place(startPos);
    transform().SetLocalRotation(0);
    if (ItemImage) {
        ItemImage->color = Col;
        // Col gives only the tint; its own alpha is overwritten.
        ItemImage->color.a = StartingAlpha;
    }
    // A finished run leaves Phase at 2, so a reused effect must be set back to the hop.
    Phase = 1;
    t = 0;
    gameObject().SetActive(true);
    if (Canvas) Canvas->SetEnabled(true);
    SetEnabled(true);
}

void ProduceItemEffect_BM::Update() {
    const float dt = engine::Time::deltaTime();
    if (Phase == 1) {
        Pos = StartPos;
        Pos.y = StartPos.y + TrajectoryAmplitude1 * TrajectoryCurveY1.Evaluate(t);
        Place(Pos);
        // A phase of no duration is over at its first step.
        t += DurationPhase1 > 0 ? dt / DurationPhase1 : 2.0f;
        if (t > 1) {
            Phase = 2;
            t = 0;
            // The flight takes off from the last drawn point, so a hop that ends above its start
            // does not jump down at the change.
            StartPos = Pos;
        }
        return;
    }
    const float c = std::clamp(t, 0.0f, 1.0f);
    Pos.x = StartPos.x + (EndPos.x - StartPos.x) * c;
    Pos.z = StartPos.z + (EndPos.z - StartPos.z) * c;
    // Unlike the hop's curve, this one has no amplitude factor: its value is added directly as
    // height.
    Pos.y = StartPos.y + (EndPos.y - StartPos.y) * c + TrajectoryCurveY2.Evaluate(t);
    Place(Pos);
    // The curve scales the starting opacity: 0.5 with a curve value of 0.8 shows 0.4.
    if (ItemImage) ItemImage->color.a = std::clamp(StartingAlpha * FadeCurve.Evaluate(t), 0.0f, 1.0f);
    transform().SetLocalRotation(transform().localRotation() + Rotation);
    t += DurationPhase2 > 0 ? dt / DurationPhase2 : 2.0f;
    if (t > 1) Finish();
}

void ProduceItemEffect_BM::Finish() {
    // Back in the pool before the callback, which may take it out again.
    if (pool_) pool_->ReturnToPool(this);
    if (OnFinishSound) Globals::PlaySound(OnFinishSound);
    Deactivate();
    if (callback_) {
        // The callback is detached before it runs, so a Go made inside it can store a new one
        // without being overwritten.
        OnProductionEffectFinish done = std::move(callback_);
        callback_ = nullptr;
        done(ProcessedItem);
    }
}

// Ends the run silently: neither the callback nor the return to the pool happens here.
void ProduceItemEffect_BM::Deactivate() {
    SetEnabled(false);
    if (Canvas) Canvas->SetEnabled(false);
}
