#pragma once
// Cleanse and heal, the weakest hero first: each active hero loses its debuffs and is healed,
// the heal shrinking by DegradeCoef from one hero to the next.

#include <vector>

#include "Scripts/Spells/SpellController.h"

class Character_BM;
class CharactersRuntimeSet_BM;

class SpellController_Arcane_Blessing : public SpellController {
public:
    engine::ParticleEffect* EffectPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    CharactersRuntimeSet_BM* AllPlayers = nullptr;
    float DegradeCoef = 0.9f;
    std::vector<Character_BM*> sortedPlayers;  // the active heroes of this cast, by health

    void Initialize() override;
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
