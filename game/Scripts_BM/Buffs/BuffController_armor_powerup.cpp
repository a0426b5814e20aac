#include "Scripts_BM/Buffs/BuffController_armor_powerup.h"

#include <utility>

#include "Scripts_BM/Buffs/WEAPON_POWERUP_TYPE.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

// The body builder comes with the unit's body; until it is there the buff has no look.
#if __has_include("Scripts_BM/Characters/Attached/CharacterBuilder_BM.h")
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#define BM_HAS_CHARACTER_BUILDER 1
#endif

void BuffController_armor_powerup::StartBuff(int _level, GeneralCallback onFinish) {
    BuffController::StartBuff(_level, std::move(onFinish));
#ifdef BM_HAS_CHARACTER_BUILDER
    if (character && character->CharacterBuilder) character->CharacterBuilder->StartArmorIce();
#endif
}

void BuffController_armor_powerup::Stop(bool callBack) {
#ifdef BM_HAS_CHARACTER_BUILDER
    if (character && character->CharacterBuilder) character->CharacterBuilder->StopArmorIce();
#endif
    BuffController::Stop(callBack);
}
