#pragma once
// A particle effect that plays and stops. The window backend draws a playing effect as a
// small ring of sparks of its colour at its object; there is no particle simulation.

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ParticleEffect : public Component {
public:
    ParticleEffect();
    ParticleEffect(const ParticleEffect& other);
    ParticleEffect& operator=(const ParticleEffect&) = default;
    ~ParticleEffect() override;
    // Every particle effect there is, in no order: what the window backend draws from.
    static const std::vector<ParticleEffect*>& All();

    Color color{1.0f, 200.0f / 255.0f, 80.0f / 255.0f, 220.0f / 255.0f};
    // Seconds of frame time after which a play ends by itself; 0 plays until stopped.
    float duration = 0.0f;

    // Starts the effect over (a burst that is still playing begins again).
    void Play() {
        playing_ = true;
        elapsed_ = 0.0f;
    }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    void Update() override {
        if (!playing_ || duration <= 0.0f) return;
        elapsed_ += FrameClock::Instance().DeltaTime();
        if (elapsed_ >= duration) playing_ = false;
    }

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace engine
