#pragma once
// An ability that throws one object from its pool: by a unit's hand, or dropped straight
// from the airship.

#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "engine/core/Math.h"

class AbilityController_throw_object : public AbilityController_BM {
public:
    enum class DescriptionTypes { KYLIE = 0, BOOMERANG, FROSTFIRE_VOLCANO, RESIN_REPRISAL, FREEZE_WAVE, HEAL_FLASK,
                                  POISON_FLASK, COLLECT_PLASTICS, BOMB, BOMB_WITH_BUFF, CRADLE_OF_EMBERFLAME };
    DescriptionTypes DescriptionType = DescriptionTypes::KYLIE;
    float TargetDirection = 1.0f;
    engine::Vec3 startPos{};

    void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) override;
    // By type, from the ability and the spell its projectile releases; a type whose spell is
    // missing or of another kind shows the localised text alone.
    std::string GetDescription() const override;
};
