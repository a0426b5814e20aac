/*
 * Places up to five buffs on the unit at one level and then starts the countdown on the button
 * held by the unit's CharacterAbilities. The text reads three of those buffs at the ability's own
 * level.
 */
#include "Scripts_BM/Abilities/AbilityController_rage.h"

#include "Scripts/Buffs/BuffController.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

void AbilityController_rage::FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level) {
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
    if (!firedByCharacter) return;
    const int at = FiringLevel(level);
    // Unset buffs are skipped, and the countdown below starts whether or not any was placed.
    for (BuffController* buff : {BuffSpeed, BuffStrength, BuffShieldMelee, BuffShieldPiercing, BuffShieldMagical})
        if (buff) firedByCharacter->PlaceBuffOnCharacter(buff, at);
    // Nothing of the unit's own actions runs here, so nothing else would start the countdown.
    if (firedByCharacter->CharacterAbilities && firedByCharacter->CharacterAbilities->AbilityButton())
        firedByCharacter->CharacterAbilities->AbilityButton()->StartCountDown();
}

std::string AbilityController_rage::GetDescription() const {
    const int level = FiringLevel(Level());
    auto value = [level](const BuffController* buff) { return OneDecimal(buff ? buff->ActualValueDefault(level) : 0.0f); };
    // The order is melee shield, strength, speed, which differs from the order of placing. The
    // piercing and magical shields are not described, and an unset buff reads as 0.
    return FormatDescription({value(BuffShieldMelee), value(BuffStrength), value(BuffSpeed)});
}
