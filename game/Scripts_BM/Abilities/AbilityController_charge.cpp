/*
 * Puts up to four buffs on the unit and then starts its charge attack. The buffs go on first, so
 * they are already placed when the attack is called for.
 */
#include "Scripts_BM/Abilities/AbilityController_charge.h"

#include "Scripts/Buffs/BuffController.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Variables/SPECIAL_ATTACK_TYPES.h"

void AbilityController_charge::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    const int at = FiringLevel(level);
    // Unset buffs are skipped one by one, and the charge follows even when none is set.
    for (BuffController* buff : {Buff_strength, Buff_shield, Buff_knockback_target, Buff_knockback_striker})
        if (buff) firedByCharacter->PlaceBuffOnCharacter(buff, at);
    firedByCharacter->SpecialAttack(SPECIAL_ATTACK_TYPES::CHARGE);
}

// Only strength and shield are described; the two knockback buffs have no number here.
std::string AbilityController_charge::GetDescription() const {
    const int level = FiringLevel(Level());
    return FormatDescription({OneDecimal(Buff_strength ? Buff_strength->ActualValueDefault(level) : 0.0f),
                              OneDecimal(Buff_shield ? Buff_shield->ActualValueDefault(level) : 0.0f)});
}
