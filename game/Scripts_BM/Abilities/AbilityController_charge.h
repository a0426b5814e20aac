#pragma once
// An ability that strengthens its unit and sends it charging for one animation length.

#include "Scripts_BM/Abilities/AbilityController_BM.h"

class AbilityController_charge : public AbilityController_BM {
public:
    enum class DescriptionTypes { CHARGE = 0 };
    BuffController* Buff_knockback_target = nullptr;  // each optional
    BuffController* Buff_knockback_striker = nullptr;
    BuffController* Buff_strength = nullptr;
    BuffController* Buff_shield = nullptr;
    DescriptionTypes DescriptionType = DescriptionTypes::CHARGE;

    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
    std::string GetDescription() const override;
};
