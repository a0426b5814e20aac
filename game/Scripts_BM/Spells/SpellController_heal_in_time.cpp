/*
 * Acts once at the cast, in two passes over one list of heroes: a heal that falls off with
 * distance, then a lasting buff.
 */
#include "Scripts_BM/Spells/SpellController_heal_in_time.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_heal_in_time::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(HealPS);
    const std::vector<Character_BM*> heroes = spelltools::Members(ActivePlayer);
    spelltools::HealByFalloff(heroes, _startPos.x, ActualValue(_level), MaxHealingDistance);
    // There is no range test here, so a hero too far off for the first heal still gets the buff.
    for (Character_BM* hero : heroes)
        if (hero) spelltools::PlaceBuff(*hero, BuffHealOverTime, _level);
}

void SpellController_heal_in_time::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    HealPS = map.Remap(HealPS);
}
