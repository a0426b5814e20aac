#pragma once
// The airship's moving parts: propellers that beat faster the faster it flies (scaled
// vertically along a curve) and wheels that turn with its horizontal movement. Runs on the
// in-game clock, so a pause stops them. The parts are the owning vessel's.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AirshipVessel;

class AirshipPartsEffects : public engine::Component {
public:
    std::function<float(float)> PropellerAnimation;  // over 0..1: the propellers' height scale
    AirshipVessel* ownerVessel = nullptr;
    engine::Vec3 previousPos;
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
    float t = 0.0f;
    float propellerSpeedCoef = 1.0f;

    void Initialize(AirshipVessel* vessel);
    void StartRotation();
    void StopRotation();

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
