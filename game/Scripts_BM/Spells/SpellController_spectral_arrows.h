#pragma once
// The shield's buffs on every active hero, and on the caster the buff that makes its
// attacks fire other projectiles.

#include "Scripts/Spells/SpellController.h"
#include "Scripts_BM/Spells/SpellController_shield.h"

class BuffController;

class SpellController_spectral_arrows : public SpellController_shield {
public:
    BuffController* AlternativeArrowsBuff = nullptr;  // required
    BuffController* BuffDMGMalus = nullptr;           // shown by the ability text, placed on nobody

    // Only a unit as caster receives the arrows buff.
    void StartSpell(int _level, CharacterControl* firedByCharacter, engine::Vec3 _startPos,
                    engine::Vec3 targetPos) override;
};
