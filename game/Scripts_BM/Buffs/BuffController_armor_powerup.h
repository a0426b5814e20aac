#pragma once
// A buff that also dresses the carrier's body in ice armour while it runs.

#include "Scripts/Buffs/BuffController.h"

class BuffController_armor_powerup : public BuffController {
public:
    void StartBuff(int _level, GeneralCallback onFinish) override;
    void Stop(bool callBack) override;
};
