#pragma once
// Fades a music source out, reports the quiet midpoint (where the caller swaps the clip),
// fades it back in and reports the end, on the plain frame time.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

namespace engine { class AudioSource; }

class MusicClipsSwitch : public engine::Component {
public:
    float Duration = 0.2f;

    GeneralCallback callbackHalf;
    GeneralCallback callbackFinish;
    float t = 0;
    float targetVolume = 0;
    engine::AudioSource* source = nullptr;
    bool halfReached = false;

    MusicClipsSwitch() { SetEnabled(false); }
    void Go(engine::AudioSource* source, float sourceVolumeMusic, GeneralCallback callbackHalf,
            GeneralCallback callbackFinish);
    void Update() override;
};
