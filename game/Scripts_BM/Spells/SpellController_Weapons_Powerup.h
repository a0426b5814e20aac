#pragma once
// Arcane enchantment: the weapons power-up and shields on every active hero; without the
// power-up buff it does nothing but keep its copy busy.

#include "Scripts/Spells/SpellController.h"

class BuffController;
class CharactersRuntimeSet_BM;

class SpellController_Weapons_Powerup : public SpellController {
public:
    engine::ParticleEffect* EffectPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    BuffController* BuffWeaponsPowerup = nullptr;
    BuffController* Buff_knockback_shield = nullptr;
    BuffController* BuffShieldMelee = nullptr;
    BuffController* BuffShieldPiercing = nullptr;
    BuffController* BuffShieldMagic = nullptr;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
