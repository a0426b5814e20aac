#pragma once
// A heal over time on every active hero and silence on the enemies near it, which then use
// no automatic abilities.

#include "Scripts/Spells/SpellController.h"

class BuffController;
class BuffController_heal_over_time;
class CharactersRuntimeSet_BM;

class SpellController_Silence_harmony : public SpellController {
public:
    engine::ParticleEffect* HealPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    CharactersRuntimeSet_BM* ActiveEnemies = nullptr;
    BuffController_heal_over_time* BuffHealOverTime = nullptr;  // required
    BuffController* BuffSilence = nullptr;                      // required
    float MaxDistance = 6.0f;

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void OnCloned(const engine::CloneMap& map) override;
};
