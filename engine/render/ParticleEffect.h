#pragma once
// A particle effect that plays and stops.
// Seam: whether it plays; emitting and drawing particles join with the renderer.

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace engine
