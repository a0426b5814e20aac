#pragma once
// A thrown flask that heals the active heroes around its landing point, less with distance.

#include "Scripts/Spells/SpellController.h"

class CharactersRuntimeSet_BM;

class SpellController_heal_flask : public SpellController {
public:
    engine::ParticleEffect* HealPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    float MaxHealingDistance = 3.0f;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void Stop() override;
    // The arguments take no part: the spell's own value and range decide.
    void HealNearbyHeroes(float baseHealPercent, float percentPerLevel);
    void OnCloned(const engine::CloneMap& map) override;
};
