#pragma once
// A particle effect that plays and stops. The window backend draws a playing effect as a
// small ring of sparks at its object; there is no particle simulation.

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
