/*
 * Animates the alpha of a covering image, with Go setting up the run, Update stepping it and the
 * blocking calls switching the same image and canvas directly.
 */
#include "Scripts/UI/Fader.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

void Fader::Awake() {
    if (FadedImage) col = FadedImage->color;
}

void Fader::ShowParts() {
    if (FadedImage && !FadedImage->enabled()) FadedImage->SetEnabled(true);
    if (Canvas && !Canvas->enabled()) Canvas->SetEnabled(true);
}

void Fader::Go(bool _fadeIn, float _customDuration, GeneralCallback _callback) {
    callback = std::move(_callback);
    fadeIn = _fadeIn;
    startAlpha = fadeIn ? 0.0f : 1.0f;
    endAlpha = fadeIn ? 1.0f : 0.0f;
    TargetDuration = _customDuration > 0 ? _customDuration : Duration;
    ShowParts();
    t = 0;
    SetEnabled(true);
}

void Fader::Update() {
    // Tested before the advance, so the end alpha is set for one frame before the parts go off.
    // Disabling and hiding both precede the callback, or they would undo a fade started from it.
    if (t > 1) {
        SetEnabled(false);
        if (!fadeIn) HideBlocking();
        // A copy: the callback may start another fade, which replaces the stored one.
        const GeneralCallback done = callback;
        if (done) done();
        return;
    }
    // A zero duration jumps to the end.
    t += TargetDuration > 0 ? engine::Time::deltaTime() / TargetDuration : 2.0f;
    // The last step usually overshoots; the clamp turns a progress of 1.04 into the exact end
    // alpha.
    if (FadedImage) FadedImage->color = col.WithAlpha(startAlpha + (endAlpha - startAlpha) * engine::Clamp01(t));
}

void Fader::ShowBlocking(float _alpha) {
    ShowParts();
    if (FadedImage) FadedImage->color = col.WithAlpha(_alpha);
}

void Fader::HideBlocking() {
    if (FadedImage) FadedImage->SetEnabled(false);
    if (Canvas) Canvas->SetEnabled(false);
}
