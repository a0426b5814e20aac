/*
 * Places one buff on the active enemies and two on the active heroes, with no range check on
 * either side. The work is done at the start of the cast; after that just the effect is left to
 * stop.
 */
#include "Scripts_BM/Spells/SpellController_Vampiric_touch_heal.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_Vampiric_touch_heal::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(HealPS);
    for (Character_BM* enemy : spelltools::Members(ActiveEnemies))
        if (enemy) spelltools::PlaceBuff(*enemy, VampiricTouchBuff, _level);
    for (Character_BM* hero : spelltools::Members(ActivePlayers)) {
        if (!hero) continue;
        spelltools::PlaceBuff(*hero, HealOnHitBuff, _level);
        spelltools::PlaceBuff(*hero, KnockbackBuff, _level);
    }
}

void SpellController_Vampiric_touch_heal::Stop() {
    SpellController::Stop();
    // Ends the visual effect alone; the buffs placed by StartSpell aren't touched here.
    StopEffect(HealPS);
}

void SpellController_Vampiric_touch_heal::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    HealPS = map.Remap(HealPS);
}
