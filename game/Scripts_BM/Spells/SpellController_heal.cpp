/*
 * Heals once, inside StartSpell, with no distance test and no later ticks. The amount is worked
 * out for each hero from the full health of its own target object.
 */
#include "Scripts_BM/Spells/SpellController_heal.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_heal::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(HealPS);
    // A fraction of full health, not a percentage.
    const float fraction = ActualValue(_level);
    // The flag is cleared after the first entry even if that entry was null or had no target, in
    // which case no hero is healed with it set.
    bool first = true;
    for (Character_BM* hero : spelltools::Members(ActivePlayer)) {
        // With a fraction of 0.3 and a full health of 200 the hero is healed by 60.
        if (hero && hero->Target) hero->Heal(hero->Target->FullHealth() * fraction, true, first);
        first = false;
    }
}

void SpellController_heal::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    HealPS = map.Remap(HealPS);
}
