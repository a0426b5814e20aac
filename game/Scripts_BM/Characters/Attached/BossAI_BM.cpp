/*
 * Picks the boss's next action from the game state and the state it just left. After a hit it
 * draws for an automatic ability; if none is fired, or the fired one leaves the boss's state as it
 * was, the boss moves on toward the configured x position. In a game state other than playing,
 * initializing or finished it gives no order of its own.
 */
#include "Scripts_BM/Characters/Attached/BossAI_BM.h"

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/core/Random.h"

void BossAI_BM::WhatToDo() {
    CharacterAI::WhatToDo();
    if (CameFromInactiveOrDeath()) return;
    ::Character_BM& unit = *Character_BM;
    const GAME_STATE game = Globals::ActualGameState;
    if (game == GAME_STATE::INITIALIZING || game == GAME_STATE::LEVEL_FINISHED) {
        unit.SetState(CHARACTER_STATE_BM::Idle);
        return;
    }
    if (game != GAME_STATE::GAME_ON) return;
    const CharacterDefinition_BM* def = unit.ActualDefinition();
    if (def && unit.PreviousState() == CHARACTER_STATE_BM::Hit && !def->AutomaticAbilities.empty()) {
        engine::Random& random = engine::Random::Global();
        if (random.Value() < def->AutomaticAbilityProbabFixed) {
            const int pick = random.Range(0, static_cast<int>(def->AutomaticAbilities.size()));
            AbilityController_BM* ability = def->AutomaticAbilities[static_cast<std::size_t>(pick)].Ability;
            // Taken before `FireAbility`, because the comparison below is how this method tells
            // whether the ability took over the boss.
            const CHARACTER_STATE_BM before = unit.ActualState();
            unit.FireAbility(ability, 1);
            // An ability that starts no action of the boss (a rage) hands nothing back to this
            // decision: the boss walks on rather than stand where the hit left it.
            if (!ability || unit.ActualState() != before) return;
        }
    }
    // Without a definition or its configuration, the destination is the default of a fresh
    // `CharacterConfig_BM`.
    const float x = def && def->CharacterConfig ? def->CharacterConfig->DestinationPosX : CharacterConfig_BM{}.DestinationPosX;
    unit.MoveTo(x, -1000.0f, -1000.0f, false, true, false);
}
