/*
 * Starts and stops the FIRE powerup on the carrier's CharacterBuilder around the base calls: added
 * after the base start, removed before the base stop. Both must name the same type; without a
 * character or builder only the base buff runs.
 */
#include "Scripts_BM/Buffs/BuffController_weapons_powerup_FIRE.h"

#include <utility>

#include "Scripts_BM/Buffs/WEAPON_POWERUP_TYPE.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

void BuffController_weapons_powerup_FIRE::StartBuff(int _level, GeneralCallback onFinish) {
    BuffController::StartBuff(_level, std::move(onFinish));
    if (character && character->CharacterBuilder) character->CharacterBuilder->StartWeaponPowerup(WEAPON_POWERUP_TYPE::FIRE);
}

void BuffController_weapons_powerup_FIRE::Stop(bool callBack) {
    if (character && character->CharacterBuilder) character->CharacterBuilder->StopWeaponPowerup(WEAPON_POWERUP_TYPE::FIRE);
    BuffController::Stop(callBack);
}
