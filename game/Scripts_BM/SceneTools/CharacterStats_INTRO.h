#pragma once
// The intro's units: one point of health and of damage, no equipment damage, so that a single
// fireball ends any of them; every other answer is the base's.

#include "Scripts/Characters/Stats/CharacterStats.h"

class CharacterStats_INTRO : public CharacterStats {
public:
    float CharacterHealthPoints() const override { return 1.0f; }
    float CharacterDamage() const override { return 1.0f; }
    float EquipmentDamage() const override { return 0.0f; }
};
