/*
 * One counter t spans the whole switch: the volume falls while t goes from 0 to 1 and rises from 1
 * to 2, so Duration is the length of one half. Go resets the state and enables the component;
 * Update disables it past 2.
 */
#include "Scripts_BM/Audio/MusicClipsSwitch.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

void MusicClipsSwitch::Go(engine::AudioSource* newSource, float sourceVolumeMusic, GeneralCallback half,
                          GeneralCallback finish) {
    source = newSource;
    targetVolume = sourceVolumeMusic;
    callbackHalf = std::move(half);
    callbackFinish = std::move(finish);
    halfReached = false;
    t = 0;
    SetEnabled(true);
}

void MusicClipsSwitch::Update() {
    if (t > 2) {
        SetEnabled(false);
        if (source) source->SetVolume(targetVolume);
        if (callbackFinish) callbackFinish();
        return;
    }
    if (t > 1 && !halfReached) {
        halfReached = true;
        if (source) source->SetVolume(0);
        if (callbackHalf) callbackHalf();
    }
    // With targetVolume 0.8, t at 0.25 gives 0.6 and t at 1.75 gives 0.6 again.
    if (source)
        source->SetVolume(t < 1 ? targetVolume * (1 - std::clamp(t, 0.0f, 1.0f)) : targetVolume * std::clamp(t - 1, 0.0f, 1.0f));
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 3.0f;
}
