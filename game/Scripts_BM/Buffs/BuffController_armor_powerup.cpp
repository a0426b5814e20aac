/*
 * Pairs the base start and stop with the matching ice calls on the carrier's CharacterBuilder. The
 * base start runs first and the base stop last; a missing character or builder skips only the ice.
 */
#include "Scripts_BM/Buffs/BuffController_armor_powerup.h"

#include <utility>

#include "Scripts_BM/Buffs/WEAPON_POWERUP_TYPE.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

void BuffController_armor_powerup::StartBuff(int _level, GeneralCallback onFinish) {
    BuffController::StartBuff(_level, std::move(onFinish));
    if (character && character->CharacterBuilder) character->CharacterBuilder->StartArmorIce();
}

void BuffController_armor_powerup::Stop(bool callBack) {
    if (character && character->CharacterBuilder) character->CharacterBuilder->StopArmorIce();
    BuffController::Stop(callBack);
}
