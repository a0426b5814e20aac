#pragma once
// A boss's stats: an enemy's, times the boss coefficients; no equipment damage.

#include "Scripts_BM/Characters/Stats/EnemyStats_BM.h"

class BossStats_BM : public EnemyStats_BM {
public:
    float CharacterHealthPoints() const override;
    float CharacterDamage() const override;
    float EquipmentDamage() const override { return 0.0f; }
};
