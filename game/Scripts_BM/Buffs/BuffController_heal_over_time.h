#pragma once
// A buff that heals its carrier by its value in percent of full health every healInterval
// seconds of in-game time; the heal sound plays every other time.

#include "Scripts/Buffs/BuffController.h"

class BuffController_heal_over_time : public BuffController {
public:
    float healInterval = 0.25f;  // seconds
    float t2 = 0.0f;             // kept across restarts
    bool soundEveryOther = false;

    void OnUpdate(float time) override;
};
