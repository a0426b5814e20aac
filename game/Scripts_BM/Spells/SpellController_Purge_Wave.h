#pragma once
// Removes every active debuff from the active heroes and heals those that lost one.

#include "Scripts/Spells/SpellController.h"

class CharactersRuntimeSet_BM;

class SpellController_Purge_Wave : public SpellController {
public:
    engine::ParticleEffect* EffectPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
