/*
 * Computes enemy health and damage afresh on each call from the current location and the optional
 * stat group, so a change of either shows at once.
 */
#include "Scripts_BM/Characters/Stats/EnemyStats_BM.h"

#include <algorithm>

#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/CharactersStatsGroups.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"

using G = GlobalParameters;

float EnemyStats_BM::EnemyStrength() {
    const Location_BM* location = Globals_BM::ActualLocation();
    return location ? location->EnemyStatsValue() : 0.0f;
}

float EnemyStats_BM::defaultDMG() const {
    const float bonus = actualStatGroup ? actualStatGroup->DamageBonus : 0.0f;
    // The bonus is a percentage: 25 gives 1.25, and -150 stops at 0 instead of making the damage
    // negative.
    const float group = std::max(0.0f, (100.0f + bonus) / 100.0f);
    // Half of it from each of the two damage parts.
    return (EnemyStrength() + G::DefaultDMGEnemyBase) * G::DefaultDMGEnemyCoef * group * 0.5f;
}

float EnemyStats_BM::CharacterHealthPoints() const {
    const float bonus = actualStatGroup ? actualStatGroup->HealthPointsBonus : 0.0f;
    const float group = std::max(0.0f, (100.0f + bonus) / 100.0f);
    // The group scales only the strength part, so a coefficient of 0 still leaves the base health.
    return G::DefaultHPEnemyBase + EnemyStrength() * G::DefaultHPEnemyCoef * group;
}
