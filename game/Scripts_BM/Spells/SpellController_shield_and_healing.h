#pragma once
// Spell guard veil: the shield's buffs and a heal over time on every active hero.

#include "Scripts/Spells/SpellController.h"
#include "Scripts_BM/Spells/SpellController_shield.h"

class BuffController_heal_over_time;

class SpellController_shield_and_healing : public SpellController_shield {
public:
    BuffController_heal_over_time* BuffHealOverTime = nullptr;  // required

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
};
