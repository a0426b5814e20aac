#pragma once
// A cloud aimed at plastic monsters: at once a hit of a percent of current health on those
// in it, then its buffs once per cast on each that stands in it; its sound repeats once per
// clip length.

#include <vector>

#include "Scripts/Spells/SpellController.h"

class BuffController;
class Character_BM;
class CharactersRuntimeSet_BM;

class SpellController_resin_reprisal : public SpellController {
public:
    CharactersRuntimeSet_BM* ApplyOnCharacters = nullptr;
    std::vector<BuffController*> Buffs;
    engine::ParticleEffect* CloudPS = nullptr;  // required
    bool PlasticsOnly = true;
    float DistanceX = 2.0f;
    float Interval = 0.5f;
    engine::AudioClip* SpellSound = nullptr;
    std::vector<Character_BM*> AlreadyAppliedOn;
    float timer = 0.0f;
    float soundTimer = 0.0f;
    float spellSoundDuration = 0.0f;

    void Initialize() override;
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnUpdate(float time) override;
    void Stop() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool Affects(const Character_BM& unit) const;
};
