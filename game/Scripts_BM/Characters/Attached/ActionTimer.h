#pragma once
// The clip-length timers of the attack, the cast and the throw: they run down by the in-game
// frame time x the unit's speed coefficient x the animation's base speed (the configured
// base animation speed x the unit's speed modifier).

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts_BM/Characters/Attached/ActionClock.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

inline float ActionTimerStep(const Character_BM* unit) {
    const CharacterStats* stats = unit ? unit->CharacterStats : nullptr;
    const float speedCoef = stats ? stats->ActualSpeedCoef() : 1.0f;
    float baseAnimationSpeed = 0.0f;
    if (unit && unit->CharacterAnimation) {
        baseAnimationSpeed = unit->CharacterAnimation->BaseAnimationSpeed();
    } else {
        baseAnimationSpeed = Character_BM::ConfigOf(unit).BaseAnimationSpeed * (stats ? stats->SpeedModifier() : 1.0f);
    }
    return ActionClock().DeltaTime() * speedCoef * baseAnimationSpeed;
}
