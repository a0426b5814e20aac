/*
 * Runs a group of sparkles that pulse in size. The group hands its settings to the sparkles on its
 * first start, and from then on only switches them on and off. While enabled, each sparkle
 * animates itself in Update: it waits out its delay, follows SizeCurve for one second of frame
 * time, then draws new random values.
 */
#include "Scripts/Tweens/EfectPS.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void EffectPS_single_sparkle::Initialize(engine::Vec2 _offsetX, engine::Vec2 _offsetY, float _maxSize, float _maxDelay) {
    offsetX = _offsetX;
    offsetY = _offsetY;
    maxSize = _maxSize;
    maxDelay = _maxDelay;
    if (SparkleRT) SparkleRT->sizeDelta = {0, 0};
    RefreshParams();
}

void EffectPS_single_sparkle::RefreshParams() {
    engine::Random& random = engine::Random::Global();
    // This scales the curve: with maxSize 30 the cycle's scale lies between 15 and 30.
    actualMaxSize = random.Range(maxSize / 2, maxSize);
    delay = random.Range(0.0f, maxDelay);
    transform().SetRotation(0);
    rotation.z = random.Value() > 0.5f ? random.Range(-2.0f, 1.0f) : 0.0f;
}

void EffectPS_single_sparkle::StartEffect() {
    if (SparkleImage) SparkleImage->SetEnabled(true);
    SetEnabled(true);
}

void EffectPS_single_sparkle::StopEffect() {
    SetEnabled(false);
    if (SparkleImage) SparkleImage->SetEnabled(false);
}

void EffectPS_single_sparkle::Update() {
    const float d = engine::Time::deltaTime();
    // Nothing below runs during the pause, so the sparkle keeps its last size and angle.
    if (delay > 0) {
        delay -= d;
        return;
    }
    t += d;
    if (t > 1) {
        // The curve's start is still drawn in this frame; the new delay holds from the next one.
        t = 0;
        RefreshParams();
    }
    const float side = SizeCurve.Evaluate(t) * actualMaxSize;
    size = {side, side};
    if (SparkleRT) SparkleRT->sizeDelta = size;
    transform().SetLocalRotation(transform().localRotation() + rotation.z);
}

void EffectPS_single_sparkle::OnCloned(const engine::CloneMap& map) {
    SparkleRT = map.Remap(SparkleRT);
    SparkleImage = map.Remap(SparkleImage);
}

void EffectPS_sparkles::StartEffect() {
    if (!initialized) {
        initialized = true;
        for (EffectPS_single_sparkle* sparkle : Sparkles)
            if (sparkle) sparkle->Initialize(OffsetX, OffsetY, MaxSize, MaxDelay);
    }
    for (EffectPS_single_sparkle* sparkle : Sparkles)
        if (sparkle) sparkle->StartEffect();
}

void EffectPS_sparkles::StopEffect() {
    for (EffectPS_single_sparkle* sparkle : Sparkles)
        if (sparkle) sparkle->StopEffect();
}
