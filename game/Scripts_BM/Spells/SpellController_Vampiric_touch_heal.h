#pragma once
// Vampiric touch: every active enemy takes more damage, every active hero heals on its hits
// and knocks back harder.

#include "Scripts/Spells/SpellController.h"

class BuffController;
class CharactersRuntimeSet_BM;

class SpellController_Vampiric_touch_heal : public SpellController {
public:
    engine::ParticleEffect* HealPS = nullptr;
    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    CharactersRuntimeSet_BM* ActiveEnemies = nullptr;
    BuffController* VampiricTouchBuff = nullptr;  // required
    BuffController* HealOnHitBuff = nullptr;      // required
    BuffController* KnockbackBuff = nullptr;      // required

    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
    void Stop() override;
    void OnCloned(const engine::CloneMap& map) override;
};
