#pragma once
// Shakes an object by turning it to random angles about z: a timed shake dies down and
// stops, a continuous one shakes at full amplitude until stopped. Idle until Go.

#include "engine/core/Component.h"

namespace engine { class Transform; }

class ObjectShake : public engine::Component {
public:
    ObjectShake() { SetEnabled(false); }
    ObjectShake(const ObjectShake& o)
        : Component(o), ShakedTransform(o.ShakedTransform), Amount(o.Amount), SpeedInterval(o.SpeedInterval),
          Duration(o.Duration), Continuos(o.Continuos) {}

    engine::Transform* ShakedTransform = nullptr;
    float Amount = 0.9f;          // degrees
    float SpeedInterval = 0.01f;  // seconds between new angles
    float Duration = 0.9f;
    bool Continuos = false;
    float ActualAmount = 0;
    float t = 0;
    float ts = 0;

    void Go();
    // Stops and gives the component's own object the identity rotation.
    void Stop();
    void Reset();
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Turn();
};
