/*
 * Go stores the settings and enables the component; Update then ramps the volume in two phases,
 * each lasting Duration, and disables the component after the second. SetVolume ignores a missing
 * source, so the phases and the callback still run without one.
 */
#include "Scripts_BM/Audio/AudioSourceVolumer.h"

#include <algorithm>

#include "Scripts/Variables/Globals.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

void AudioSourceVolumer::Go(float origVolume, engine::AudioClip* newClip, OnVolumeFinished callback) {
    originalVolume = origVolume;
    clip = newClip;
    midWayCallback = std::move(callback);
    t = 0;
    phase = 1;
    SetEnabled(true);
}

void AudioSourceVolumer::SetVolume(float value) {
    if (AudioSource) AudioSource->SetVolume(value);
}

void AudioSourceVolumer::Update() {
    const float delta = Globals::UIDeltaTime();
    // A zero duration jumps straight through both halves.
    t += Duration > 0 ? delta / Duration : 2.0f;
    if (phase == 1) {
        if (t <= 1) {
            SetVolume(originalVolume * (1 - std::max(t, 0.0f)));
        } else {
            SetVolume(0);
            if (midWayCallback) midWayCallback(clip);
            // Any overshoot of the fade-out is dropped, so the fade-in starts from silence.
            t = 0;
            phase = 2;
        }
    } else if (t <= 1) {
        SetVolume(std::max(t, 0.0f) * originalVolume);
    } else {
        SetVolume(originalVolume);
        SetEnabled(false);
    }
}
