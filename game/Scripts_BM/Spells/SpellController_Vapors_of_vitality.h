#pragma once
// The healing vapours of a thrown flask: every active hero is healed, the nearest first, the
// heal shrinking by DegradeCoef from one hero to the next.

#include <vector>

#include "Scripts/Spells/SpellController.h"

class Character_BM;
class CharactersRuntimeSet_BM;

class SpellController_Vapors_of_vitality : public SpellController {
public:
    engine::ParticleEffect* HealPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    CharactersRuntimeSet_BM* AllPlayers = nullptr;
    float DegradeCoef = 0.8f;
    std::vector<Character_BM*> sortedPlayers;  // the active heroes of this cast, nearest first

    void Initialize() override;
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void Stop() override;
    void HealNearbyHeroes();
    void OnCloned(const engine::CloneMap& map) override;
};
