#pragma once
// Fades one audio source out, hands the clip back at the quiet midpoint (for a swap), and
// fades it in again, on the interface clock.

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

using OnVolumeFinished = std::function<void(engine::AudioClip*)>;

class AudioSourceVolumer : public engine::Component {
public:
    engine::AudioSource* AudioSource = nullptr;
    float Duration = 0.5f;

    OnVolumeFinished midWayCallback;
    float t = 0;
    float originalVolume = 0;
    int phase = 1;
    engine::AudioClip* clip = nullptr;

    AudioSourceVolumer() { SetEnabled(false); }
    void Go(float origVolume, engine::AudioClip* clip, OnVolumeFinished midWayCallback);
    void SetVolume(float value);
    void Update() override;
};
