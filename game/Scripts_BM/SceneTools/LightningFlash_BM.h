#pragma once
// A stroke of lightning: its particles play, and a moment later the full-screen flash sprite
// shows for the flash's length (real time, so a slowed clock does not stretch it).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleEffect;
class SpriteRenderer;
}  // namespace engine

class LightningFlash_BM : public engine::Component {
public:
    static constexpr double FlashDelay = 0.2;  // seconds of real time before the flash shows

    engine::SpriteRenderer* SpriteRenderer = nullptr;

    void Go(engine::ParticleEffect* lightning, float flashDuration);
    int Flashes() const { return flashes_; }

private:
    engine::Routine Flash(float flashDuration);
    int flashes_ = 0;
};
