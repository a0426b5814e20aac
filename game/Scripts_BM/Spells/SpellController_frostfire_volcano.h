#pragma once
// The pool a frostfire flask leaves: every DamageInterval it flares, gives its buffs once per
// cast to each unit in it and hits every unit in it.

#include <vector>

#include "Scripts/Spells/SpellController.h"

class BuffController;
class Character_BM;
class CharactersRuntimeSet_BM;

class SpellController_frostfire_volcano : public SpellController {
public:
    CharactersRuntimeSet_BM* ApplyOnCharacters = nullptr;
    engine::ParticleEffect* EffectPS = nullptr;  // required
    engine::ParticleEffect* FlaskDroppedPS = nullptr;
    engine::AudioClip* SoundOnFire = nullptr;
    float DistanceX = 2.0f;
    float DamageInterval = 0.5f;
    std::vector<BuffController*> Buffs;
    std::vector<Character_BM*> AlreadyAppliedOn;
    float timer = 0.0f;

    void Initialize() override;
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnUpdate(float time) override;
    void Stop() override;
    void OnCloned(const engine::CloneMap& map) override;
};
