#pragma once
// A field that hurts whoever stands in it every DamageInterval: points (ADDON) or a percent
// of the current health (PERCENT), so percent hits shrink as a unit weakens.

#include "Scripts/Spells/SpellController.h"

class CharactersRuntimeSet_BM;

class SpellController_damage_over_time : public SpellController {
public:
    CharactersRuntimeSet_BM* ApplyOnCharacters = nullptr;
    engine::ParticleEffect* StartEffectPS = nullptr;
    engine::ParticleEffect* ContinuousPS = nullptr;
    engine::AudioClip* StartSound = nullptr;
    engine::AudioClip* ContinuousSound = nullptr;
    float DistanceX = 2.0f;
    float DamageInterval = 0.5f;
    float timer = 0.0f;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnUpdate(float time) override;
    void Stop() override;
    void OnCloned(const engine::CloneMap& map) override;
};
