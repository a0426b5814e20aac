#pragma once
// Heals the heroes near its start now (less with distance) and gives every hero of its set a
// heal over time.

#include "Scripts/Spells/SpellController.h"

class BuffController_heal_over_time;
class CharactersRuntimeSet_BM;

class SpellController_heal_in_time : public SpellController {
public:
    engine::ParticleEffect* HealPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayer = nullptr;
    BuffController_heal_over_time* BuffHealOverTime = nullptr;  // required
    float MaxHealingDistance = 3.0f;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
