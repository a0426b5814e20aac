/*
 * Runs the shield cast for the heroes, then gives one further buff to the caster alone.
 */
#include "Scripts_BM/Spells/SpellController_spectral_arrows.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_spectral_arrows::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController_shield::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    // The cast yields null for a missing caster as well as for one of another type, and both skip
    // the buff.
    if (auto* caster = dynamic_cast<Character_BM*>(_firedByCharacter))
        spelltools::PlaceBuff(*caster, AlternativeArrowsBuff, _level);
}
