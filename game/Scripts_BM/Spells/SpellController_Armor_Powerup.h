#pragma once
// Frost armour: shields and the debuff shield on every active hero, optionally with a heal.

#include "Scripts/Spells/SpellController.h"

class BuffController;
class CharactersRuntimeSet_BM;

class SpellController_Armor_Powerup : public SpellController {
public:
    engine::ParticleEffect* EffectPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    BuffController* BuffShield = nullptr;         // required
    BuffController* BuffShieldDebuffs = nullptr;  // required
    BuffController* Buff_knockback_shield = nullptr;
    bool Healing = false;
    float healedPoints = 0.0f;  // the last heal

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
