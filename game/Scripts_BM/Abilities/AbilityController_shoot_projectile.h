#pragma once
// An ability that replaces its unit's next shot by a volley of projectiles spread ahead.

#include "Scripts_BM/Abilities/AbilityController_BM.h"

class AbilityController_shoot_projectile : public AbilityController_BM {
public:
    enum class DescriptionTypes { POISON_ARROW = 0 };
    enum class DamagePointsTypes { ZERO = 0, FROM_EQUIPMENT = 1 };
    DescriptionTypes DescriptionType = DescriptionTypes::POISON_ARROW;
    DamagePointsTypes DamagePoints = DamagePointsTypes::ZERO;
    float ShootDistance = 8.0f;
    int NumberOfShots = 3;
    float ShotsSpacingX = 2.0f;

    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
    // POISON_ARROW: the ability's value and the acid cloud's first buff, without decimals.
    std::string GetDescription() const override;
    // The volley of `shooter` at `level`. The firer and level are those of the firing that
    // asked for it: the copy is shared and another unit may fire it before this shot leaves.
    void ShootMultiArrows(Character_BM* shooter, int level);
};
