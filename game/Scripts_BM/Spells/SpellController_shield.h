/*
 * Declares a spell that hands out up to five buffs in a single StartSpell, and the base for spells
 * that extend it with one more.
 */
#pragma once
// Lance guard: the shields it carries, each when set, on every active hero.

#include "Scripts/Spells/SpellController.h"

class BuffController;
class CharactersRuntimeSet_BM;

class SpellController_shield : public SpellController {
public:
    engine::ParticleEffect* EffectPS = nullptr;  // required
    // Derived spells may read this set too, to reach the same heroes with their own buff.
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    BuffController* BuffShieldMelee = nullptr;
    BuffController* BuffShieldPiercing = nullptr;
    BuffController* BuffShieldMagic = nullptr;
    BuffController* BuffShieldDebuffs = nullptr;
    BuffController* KnockbackBonus = nullptr;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
