#pragma once
// An enemy's stats: health and damage from the current location's enemy strength and the
// enemy's stat group.

#include "Scripts/Characters/Stats/CharacterStats.h"

class EnemyStats_BM : public CharacterStats {
public:
    // (strength + DefaultDMGEnemyBase) x DefaultDMGEnemyCoef x group damage coefficient x 0.5.
    float defaultDMG() const;
    // DefaultHPEnemyBase + strength x DefaultHPEnemyCoef x group health coefficient.
    float CharacterHealthPoints() const override;
    float CharacterDamage() const override { return defaultDMG(); }
    float EquipmentDamage() const override { return defaultDMG(); }

protected:
    // The current location's enemy strength; 0 without a location.
    static float EnemyStrength();
};
