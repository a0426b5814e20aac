#pragma once
// An ability that puts its buffs on its unit and starts its button's countdown itself.

#include "Scripts_BM/Abilities/AbilityController_BM.h"

class AbilityController_rage : public AbilityController_BM {
public:
    enum class DescriptionTypes { BERSERKER_RAGE = 0 };
    BuffController* BuffSpeed = nullptr;  // each optional
    BuffController* BuffStrength = nullptr;
    BuffController* BuffShieldMelee = nullptr;
    BuffController* BuffShieldPiercing = nullptr;
    BuffController* BuffShieldMagical = nullptr;
    DescriptionTypes DescriptionType = DescriptionTypes::BERSERKER_RAGE;

    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
    std::string GetDescription() const override;
};
