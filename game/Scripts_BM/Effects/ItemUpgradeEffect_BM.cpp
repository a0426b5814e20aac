/*
 * Runs a timed scale-and-shake on its own transform. Go stores the callback, starts the particles
 * and enables the component; Update then advances t from 0 towards 1 and hands it to SetScale
 * until Finish stops everything and calls back.
 */
#include "Scripts_BM/Effects/ItemUpgradeEffect_BM.h"

#include "Scripts/Variables/Globals.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"

void ItemUpgradeEffect_BM::Go(GeneralCallback callback) {
    callback_ = std::move(callback);
    for (engine::ParticleEffect* effect : UpgradeEffects)
        if (effect) effect->Play();
    t = 0;
    SetEnabled(true);
}

void ItemUpgradeEffect_BM::Update() {
    const float dt = Globals::UITime ? Globals::UITime->DeltaTime() : engine::Time::deltaTime();
    // A duration of zero or less ends the pop at its first step.
    t += Duration > 0 ? dt / Duration : 2.0f;
    if (t > 1)
        Finish();
    else
        SetScale(t);
}

// Exactly 1 is the resting pose, unrotated; other values get a fresh random shake on each call,
// centred on the rotation curve at the member t.
void ItemUpgradeEffect_BM::SetScale(float time) {
    const float s = ScaleCurve.Evaluate(time);
    transform().SetLocalScale({s, s, 1});
    if (time == 1.0f)
        transform().SetLocalRotation(0);
    else
        transform().SetLocalRotation(RotationCurve.Evaluate(t) +
                                     engine::Random::Global().Range(-RotationMaxZ, RotationMaxZ));
}

void ItemUpgradeEffect_BM::Finish() {
    SetEnabled(false);
    SetScale(1);
    for (engine::ParticleEffect* effect : UpgradeEffects)
        if (effect) effect->Stop();
    if (callback_) {
        // The callback is moved out and cleared first, so it can call Go and store a new one
        // without losing it.
        GeneralCallback done = std::move(callback_);
        callback_ = nullptr;
        done();
    }
}
