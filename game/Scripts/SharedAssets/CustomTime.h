#pragma once
// A coefficient clock over the plain frame time. The in-game clock (0 in pause, 0.5 under
// the time-distortion spell) and the interface clock (always 1) are two of them.

#include "engine/core/Asset.h"
#include "engine/core/Clock.h"

class CustomTime : public engine::Asset, public engine::Clock {
public:
    float timeCoef = 1.0f;

    float TimeCoef() const { return timeCoef; }
    void SetTimeCoef(float coef) { timeCoef = coef; }

    // The frame time itself when the coefficient is exactly 1, else scaled by it.
    float DeltaTime() const override;

    // Every load starts the clock at coefficient 1.
    void OnEnable() override { timeCoef = 1.0f; }
};
