/*
 * Goes through the active heroes once, stopping each one's debuffs and using the returned count to
 * decide on a percentage heal of the same value for all.
 */
#include "Scripts_BM/Spells/SpellController_Purge_Wave.h"

#include "engine/core/Log.h"
#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_Purge_Wave::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    engine::Log::Debug("PW");
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo({_startPos.x, _startPos.y - 0.25f, _startPos.z});
    PlayEffect(EffectPS);
    const float value = ActualValue(_level);
    bool first = true;
    for (Character_BM* hero : spelltools::Members(ActivePlayers)) {
        if (hero && hero->CharacterBuff) {
            // The purge doesn't depend on the value: at zero or below, debuffs still go and just
            // the heal is skipped.
            const int purged = hero->CharacterBuff->StopAllDebuffs();
            // Only a hero that lost a debuff is healed.
            if (purged > 0 && value > 0.0f) spelltools::HealPercent(*hero, value, true, first);
        }
        // Cleared after the first entry of the set even if that entry was null or not healed, so a
        // later hero is never passed as first.
        first = false;
    }
}

void SpellController_Purge_Wave::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
}
