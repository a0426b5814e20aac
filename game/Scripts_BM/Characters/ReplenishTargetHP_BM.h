#pragma once
// A hero's health regeneration: while the hero is shown below full health it refills its
// target once per tick of in-game time by the wall-clock time since the last stored refill,
// and stores health and time in the progress record.

#include "engine/core/Component.h"

class Target_BM;

class ReplenishTargetHP_BM : public engine::Component {
public:
    Target_BM* Target = nullptr;  // the target it refills
    float updateT = 0.0f;         // in-game seconds since the last tick
    float replenishStep = 0.0f;   // health per tick
    int playerIndex = -1;         // 1-based hero index whose entries are stored; <= 0 stores nothing
    float updateInterval = 1.0f;  // seconds per tick

    ReplenishTargetHP_BM() { SetEnabled(false); }

    float UpdateInterval() const { return updateInterval; }

    void Initialize(Target_BM* target) { Target = target; }
    // Starts regeneration for the hero with that index; stays off at full health.
    void Go(int playerIndex);
    // Stores the target's health (clamped to full) and, when asked, the current time.
    void SaveActualHP(bool setLastReplenishTime);
    // Health regained since the hero's last stored refill: wall-clock seconds / updateInterval
    // x replenishStep. Never negative: a clock set back regains nothing.
    float EvaluateReplenish(int playerIndex, float replenishStep) const;
    void Stop() { SetEnabled(false); }

    void Update() override;
};
