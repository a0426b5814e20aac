#pragma once
// The effect an encounter can bring to its scenery: particle systems, an optional clip and
// an optional animator, started after an optional real-time delay.
// Our animator plays clips by name (it has no trigger-driven states), so the "Go" trigger
// plays the animator's clip named "Go".

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleEffect;
class Animator;
}  // namespace engine

class EncounterEffect : public engine::Component {
public:
    std::vector<engine::ParticleEffect*> EfectsPS;
    engine::Animator* EffectAnimation = nullptr;  // optional
    std::string EffectClip;                       // the clip EffectAnimation plays
    engine::Animator* Animator = nullptr;         // optional
    float Delay = 0;                              // seconds of real time before it starts
    bool StopAfterDialog = true;

    void StartEffect();
    void StopEffect();
    // A placed copy plays its own particle systems and clips, not the template's.
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine StartAfterDelay();
};
