#pragma once
// Heals every hero of its set by a fraction of full health (0.3 heals 30 percent, 1 fully).

#include "Scripts/Spells/SpellController.h"

class CharactersRuntimeSet_BM;

class SpellController_heal : public SpellController {
public:
    engine::ParticleEffect* HealPS = nullptr;  // required
    CharactersRuntimeSet_BM* ActivePlayer = nullptr;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
