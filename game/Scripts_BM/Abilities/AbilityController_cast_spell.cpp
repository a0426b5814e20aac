#include "Scripts_BM/Abilities/AbilityController_cast_spell.h"

#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void AbilityController_cast_spell::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                               int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter || !AbilitySpell) return;
    startPos = firedByCharacter->transform().position();
    firedByCharacter->CastSpell(AbilitySpell, FiringLevel(level), Instant, startPos, startPos);
}

std::string AbilityController_cast_spell::GetDescription() const { return AbilityController_BM::GetDescription(); }
