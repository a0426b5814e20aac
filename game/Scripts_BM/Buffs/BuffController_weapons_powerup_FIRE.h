#pragma once
// A buff that also sets the carrier's weapon on fire while it runs.

#include "Scripts/Buffs/BuffController.h"

class BuffController_weapons_powerup_FIRE : public BuffController {
public:
    void StartBuff(int _level, GeneralCallback onFinish) override;
    void Stop(bool callBack) override;
};
