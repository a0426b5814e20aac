#pragma once
// The flight of a collected object to its collector. The framework keeps the collector and
// the two outcomes; the game's loot moves the object.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class ParticleEffect;
}  // namespace engine
class Collector;

class CollectObject : public engine::Component {
public:
    ::Collector* Collector = nullptr;
    GeneralCallback callbackFinished;
    GeneralCallback callbackCancelled;
    engine::ParticleEffect* ColectFinishedPS = nullptr;  // optional
    engine::AudioClip* ColectFinishSound = nullptr;      // optional

    virtual void Collect(::Collector* collector, GeneralCallback finished, GeneralCallback cancelled) {
        Collector = collector;
        callbackFinished = std::move(finished);
        callbackCancelled = std::move(cancelled);
    }
    // Stops the flight where it is.
    virtual void Stop() { SetEnabled(false); }
    // Stops, plays the arrival effect and sound, then reports the outcome.
    virtual void Finish(bool cancelled);
};
