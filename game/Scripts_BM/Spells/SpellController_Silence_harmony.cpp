/*
 * Places the healing buff on all active heroes, wherever they stand, then the silence buff on
 * active enemies within MaxDistance of the spell.
 */
#include "Scripts_BM/Spells/SpellController_Silence_harmony.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_Silence_harmony::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(HealPS);
    for (Character_BM* hero : spelltools::Members(ActivePlayers))
        if (hero) spelltools::PlaceBuff(*hero, BuffHealOverTime, _level);
    // Read after MoveTo, so the range is measured from where this cast was placed; just the x
    // coordinate is used.
    const float x = transform().position().x;
    for (Character_BM* enemy : spelltools::Members(ActiveEnemies))
        if (enemy && spelltools::InRange(*enemy, x, MaxDistance)) spelltools::PlaceBuff(*enemy, BuffSilence, _level);
}

void SpellController_Silence_harmony::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    HealPS = map.Remap(HealPS);
}
