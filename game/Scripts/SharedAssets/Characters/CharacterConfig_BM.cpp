/*
 * Overwrites a unit's settings with those its content entry gives, then reports speeds that cannot
 * work. Fields not read here, such as BaseFlySpeed, keep the header's values.
 */
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"

#include "Scripts/SharedAssets/ContentLoader.h"

void CharacterConfig_BM::LoadContent(ContentEntry& entry) {
    // The present value is passed as the fallback, so an absent key changes nothing.
    DestinationPosX = entry.Float("DestinationPosX", DestinationPosX);
    BaseWalkSpeedGame = entry.Float("BaseWalkSpeedGame", BaseWalkSpeedGame);
    BaseWalkSpeedMenu = entry.Float("BaseWalkSpeedMenu", BaseWalkSpeedMenu);
    BaseAnimationSpeed = entry.Float("BaseAnimationSpeed", BaseAnimationSpeed);
    StartSpeedCoef = entry.Float("StartSpeedCoef", StartSpeedCoef);
    SpeedUpCoef = entry.Float("SpeedUpCoef", SpeedUpCoef);
    KeepCompact = entry.Bool("KeepCompact", KeepCompact);
    PushBackOnDie = entry.Bool("PushBackOnDie", PushBackOnDie);
    ChargeStrenth = entry.Float("ChargeStrenth", ChargeStrenth);
    WaitDuration = entry.Float("WaitDuration", WaitDuration);
    CanTargetAirship = entry.Bool("CanTargetAirship", CanTargetAirship);
    CanTargetBackline = entry.Bool("CanTargetBackline", CanTargetBackline);
    // Checked after reading; zero is a fault too, while the defaults 3.5 and 2.9 pass.
    if (BaseWalkSpeedGame <= 0.0f) entry.Fault("\"BaseWalkSpeedGame\" must be above 0");
    if (BaseAnimationSpeed <= 0.0f) entry.Fault("\"BaseAnimationSpeed\" must be above 0");
}
