/*
 * Runs a colour blend across the updates of a component that is enabled only while blending. Go
 * records each target's current colour and enables the component, Update moves `t` forward and
 * writes the blends, and the update after `t` passes 1 disables it and calls back.
 */
#include "Scripts/Tweens/ColorTween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
engine::Color Blend(engine::Color a, engine::Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}
}  // namespace

void ColorTween::Go(engine::Color _targetColor, GeneralCallback _callback) {
    targetColor = _targetColor;
    callback = std::move(_callback);
    if (!ColoredSprite && !ColoredImage && !ColoredText && !ColoredOutline) return;
    if (ColoredSprite) startColorSprite = ColoredSprite->color;
    if (ColoredImage) startColorImage = ColoredImage->color;
    if (ColoredText) startColorText = ColoredText->color;
    if (ColoredOutline) startColorOutline = ColoredOutline->color;
    t = 0;
    SetEnabled(true);
}

void ColorTween::Update() {
    if (t > 1) {
        // Disabling comes before the callback so that a callback may call Go again without its new
        // run being switched off. The local copy keeps the running function alive when Go replaces
        // `callback`.
        SetEnabled(false);
        const GeneralCallback done = callback;
        if (done) done();
        return;
    }
    // A duration of zero or less jumps past 1, so the target colour is reached in a single update.
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 2.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    if (ColoredSprite) ColoredSprite->color = Blend(startColorSprite, targetColor, k);
    if (ColoredImage) ColoredImage->color = Blend(startColorImage, targetColor, k);
    if (ColoredText) ColoredText->color = Blend(startColorText, targetColor, k);
    if (ColoredOutline) ColoredOutline->color = Blend(startColorOutline, targetColor, k);
}

void ColorTween::SetColor(engine::Color _color) {
    if (ColoredSprite) ColoredSprite->color = _color;
    if (ColoredImage) ColoredImage->color = _color;
    if (ColoredText) ColoredText->color = _color;
    if (ColoredOutline) ColoredOutline->color = _color;
}

// The copy constructor takes over the source's target pointers; here each is exchanged through the
// clone map.
void ColorTween::OnCloned(const engine::CloneMap& map) {
    ColoredSprite = map.Remap(ColoredSprite);
    ColoredImage = map.Remap(ColoredImage);
    ColoredText = map.Remap(ColoredText);
    ColoredOutline = map.Remap(ColoredOutline);
}
