#pragma once
// The countdown beside the chrono crystals: the time until the next crystal renews. It runs
// only while the renewal lies ahead and the factory screen is open; when it sees the renewal
// pass it stops and has its owner renew and lay the crystals out again.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class FactoryTimeBoosters;

class FactoryBoostersCounter : public engine::Component {
public:
    FactoryBoostersCounter() { SetEnabled(false); }

    engine::Text* CounterText = nullptr;         // the remaining time; optional
    engine::Text* CounterTextCaption = nullptr;  // its caption, left as the scene wrote it
    float t = 0.0f;                              // seconds since the last check

    void Initialize(FactoryTimeBoosters* owner) { factoryTimeBoosters = owner; }
    // Runs while the stored renewal time is after now, stopped otherwise.
    void Evaluate();
    void StartCounter();
    void StopCounter();
    // Writes the time left until the renewal.
    void ShowFinishTime();
    void Update() override;

    bool Running() const { return running; }
    // What the counter last wrote ("" while stopped).
    const std::string& Remaining() const { return remaining; }

private:
    FactoryTimeBoosters* factoryTimeBoosters = nullptr;
    bool running = false;
    std::string remaining;
};
