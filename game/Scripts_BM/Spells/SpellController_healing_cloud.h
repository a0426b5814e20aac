#pragma once
// A cloud that heals every unit in it by a percent of full health just over every half second.

#include "Scripts/Spells/SpellController.h"

class CharactersRuntimeSet_BM;

class SpellController_healing_cloud : public SpellController {
public:
    CharactersRuntimeSet_BM* ApplyOnCharacters = nullptr;
    engine::ParticleEffect* CloudPS = nullptr;
    float MaxDistance = 3.0f;
    float timer = 0.0f;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnUpdate(float time) override;
    void Stop() override;
    void OnCloned(const engine::CloneMap& map) override;
};
