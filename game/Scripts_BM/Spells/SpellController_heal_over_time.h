#pragma once
// Runic rejuvenation: heals every hero of its set now and gives each a heal over time.

#include "Scripts/Spells/SpellController.h"

class BuffController_heal_over_time;
class CharactersRuntimeSet_BM;

class SpellController_heal_over_time : public SpellController {
public:
    engine::ParticleEffect* EffectPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayer = nullptr;
    BuffController_heal_over_time* BuffHealOverTime = nullptr;  // required

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
