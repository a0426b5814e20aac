#pragma once
// Links the heroes of its set (damage taken is shared among the active comrades) and shields
// them, each buff when set.

#include "Scripts/Spells/SpellController.h"

class BuffController;
class CharactersRuntimeSet_BM;

class SpellController_Spirit_link : public SpellController {
public:
    engine::ParticleEffect* EffectPS1 = nullptr;
    CharactersRuntimeSet_BM* ActivePlayer = nullptr;
    BuffController* BuffSpiritLink = nullptr;
    BuffController* BuffShieldPiercing = nullptr;
    BuffController* BuffShieldMagical = nullptr;
    BuffController* Buff_knockback_shield = nullptr;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
