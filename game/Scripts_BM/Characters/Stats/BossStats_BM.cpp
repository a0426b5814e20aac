/*
 * Both results start from the enemy formulas, so location strength and the stat group count before
 * the boss coefficient multiplies them.
 */
#include "Scripts_BM/Characters/Stats/BossStats_BM.h"

#include "Scripts_BM/Calculations/GlobalParameters.h"

float BossStats_BM::CharacterHealthPoints() const {
    return EnemyStats_BM::CharacterHealthPoints() * GlobalParameters::BossHealthPointsCoef;
}

float BossStats_BM::CharacterDamage() const { return defaultDMG() * GlobalParameters::BossDamageCoef; }
