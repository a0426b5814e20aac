#pragma once
// Makes the airship follow the party during a level: each frame it closes the fraction
// Speed x dt of the horizontal gap to the front hero (or the party's centre) plus the
// configured offset. Height and depth stay.

#include "engine/core/Component.h"

namespace engine {
class Clock;
}

class AirshipSync_BM : public engine::Component {
public:
    const engine::Clock* InGameTime = nullptr;  // none: the plain frame time
    float Speed = 0.5f;
    float targetAirshipPos = 0;
    float coef = 0;

    void Initialize() { SetEnabled(false); }
    // Only when not following yet.
    void StartSyncing(float speed);
    void StopSyncing() { SetEnabled(false); }
    bool Syncing() const { return enabled(); }
    // The x the airship is heading for now.
    static float GoalX();

    void Update() override;
};
