#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Objects/Fighting/TargetSeeker_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"

namespace {
float DestinationX(const Character_BM& unit) {
    const CharacterDefinition_BM* def = unit.ActualDefinition();
    return def && def->CharacterConfig ? def->CharacterConfig->DestinationPosX : CharacterConfig_BM{}.DestinationPosX;
}
}  // namespace

void PlayerAI_BM::WhatToDo() {
    CharacterAI::WhatToDo();
    if (CameFromInactiveOrDeath()) return;
    ::Character_BM& unit = *Character_BM;
    switch (Globals::ActualGameState) {
        case GAME_STATE::GAME_ON:
            // A tap on the ability button made while the hero was busy fires now.
            if (unit.WaitingToFireAbility()) {
                unit.FireActiveAbility();
                // An ability that starts no action of its own (a rage) leaves the hero to
                // decide what else to do, instead of standing in its decision state.
                if (unit.ActualState() != CHARACTER_STATE_BM::AI) return;
            }
            if (unit.TargetSeeker)
                if (Target_BM* target = unit.TargetSeeker->GetAttackTarget()) {
                    unit.Attack(target);
                    return;
                }
            unit.MoveTo(DestinationX(unit), -1000.0f, -1000.0f, false, true, false);
            return;
        case GAME_STATE::LEVEL_FINISHED:
            unit.LevelFinishedInit();
            unit.MoveTo(DestinationX(unit), -1000.0f, -1000.0f, false, true, false);
            return;
        case GAME_STATE::ENCOUNTER: {
            const float offset =
                Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->PlayerOffsetX : -7.0f;
            unit.MoveTo(Globals_BM::actualEncounterPos.x + offset, -1000.0f, -1000.0f, false, true, false);
            return;
        }
        default: return;
    }
}
