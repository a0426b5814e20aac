/*
 * Places the flask's effect at the landing point and heals once through HealNearbyHeroes; no later
 * frame heals again.
 */
#include "Scripts_BM/Spells/SpellController_heal_flask.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_heal_flask::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(HealPS);
    HealNearbyHeroes(BaseValue, GainPerLevel);
}

// Works from startPos and level, held by the base class, so the base StartSpell has to run before
// it. Passing other numbers changes nothing: to alter the heal, change the spell's value or
// MaxHealingDistance.
void SpellController_heal_flask::HealNearbyHeroes(float baseHealPercent, float percentPerLevel) {
    (void)baseHealPercent;
    (void)percentPerLevel;
    spelltools::HealByFalloff(spelltools::Members(ActivePlayers), startPos.x, ActualValue(level), MaxHealingDistance);
}

void SpellController_heal_flask::Stop() {
    SpellController::Stop();
    StopEffect(HealPS);
}

void SpellController_heal_flask::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    HealPS = map.Remap(HealPS);
}
