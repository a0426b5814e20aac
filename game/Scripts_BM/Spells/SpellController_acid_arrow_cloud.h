#pragma once
// The cloud a poison arrow or flask leaves: at once a falloff hit in percent of full health
// on the units near its centre, then its buffs once per cast on each unit that stands in it.

#include <vector>

#include "Scripts/Spells/SpellController.h"

class BuffController;
class Character_BM;
class CharactersRuntimeSet_BM;

class SpellController_acid_arrow_cloud : public SpellController {
public:
    CharactersRuntimeSet_BM* ApplyOnCharacters = nullptr;
    std::vector<BuffController*> Buffs;
    engine::ParticleEffect* CloudPS = nullptr;  // required
    float DistanceX = 2.0f;
    float MaxHitDistance = 3.0f;
    std::vector<Character_BM*> AlreadyAppliedOn;
    float timer = 0.0f;

    void Initialize() override;
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnUpdate(float time) override;
    void Stop() override;
    void OnCloned(const engine::CloneMap& map) override;
};
