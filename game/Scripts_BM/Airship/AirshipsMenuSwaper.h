#pragma once
// The swap of the menu's airship after the detail window closed on another level: a short
// burst where the old level object hovers, then the new one stands at the menu place.

#include <vector>

#include "engine/core/Component.h"

class AirshipsManager_BM;
namespace engine {
class AudioClip;
class ParticleEffect;
}  // namespace engine

class AirshipsMenuSwaper : public engine::Component {
public:
    AirshipsManager_BM* AirshipsManager = nullptr;
    std::vector<engine::ParticleEffect*> EffectsPS;
    float SwapDelay = 0.5f;  // seconds of real time
    engine::AudioClip* SwapSound = nullptr;

    void SwapAirships(int newActualAirship);
    bool Swapping() const { return swapping_; }

private:
    engine::Routine SwapStep(int newActualAirship);
    void Finish(int newActualAirship);
    bool swapping_ = false;
};
