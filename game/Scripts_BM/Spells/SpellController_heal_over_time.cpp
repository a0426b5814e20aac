/*
 * Acts once at the cast: an immediate heal by percent for each hero, whatever the distance, then
 * the buff that carries on healing. Both passes use the same list, taken before the first heal.
 */
#include "Scripts_BM/Spells/SpellController_heal_over_time.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_heal_over_time::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(EffectPS);
    const float value = ActualValue(_level);
    const std::vector<Character_BM*> heroes = spelltools::Members(ActivePlayer);
    bool first = true;
    for (Character_BM* hero : heroes) {
        if (hero) spelltools::HealPercent(*hero, value, true, first);
        // Cleared even after a null entry, so the flag belongs to the first place in the set and
        // not to the first hero healed.
        first = false;
    }
    for (Character_BM* hero : heroes)
        if (hero) spelltools::PlaceBuff(*hero, BuffHealOverTime, _level);
}

void SpellController_heal_over_time::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
}
