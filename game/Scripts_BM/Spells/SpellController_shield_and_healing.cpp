/*
 * Runs the whole shield cast first, then goes over the same set of heroes again to add the heal
 * over time, so the effect and placement come from the base.
 */
#include "Scripts_BM/Spells/SpellController_shield_and_healing.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_shield_and_healing::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController_shield::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    for (Character_BM* hero : spelltools::Members(ActivePlayers))
        if (hero) spelltools::PlaceBuff(*hero, BuffHealOverTime, _level);
}
