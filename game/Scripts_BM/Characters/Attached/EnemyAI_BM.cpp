/*
 * Sends the enemy to its configured destination during play and to Idle in any other game state,
 * after the base class has had its turn.
 */
#include "Scripts_BM/Characters/Attached/EnemyAI_BM.h"

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

void EnemyAI_BM::WhatToDo() {
    CharacterAI::WhatToDo();
    if (CameFromInactiveOrDeath()) return;
    ::Character_BM& unit = *Character_BM;
    if (Globals::ActualGameState != GAME_STATE::GAME_ON) {
        unit.SetState(CHARACTER_STATE_BM::Idle);
        return;
    }
    const CharacterDefinition_BM* def = unit.ActualDefinition();
    const float x = def && def->CharacterConfig ? def->CharacterConfig->DestinationPosX : CharacterConfig_BM{}.DestinationPosX;
    // Offsets of -1000 make MoveTo use the unit's own formation offset instead.
    unit.MoveTo(x, -1000.0f, -1000.0f, false, true, false);
}
