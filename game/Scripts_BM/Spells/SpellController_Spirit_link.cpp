/*
 * Gives each hero in ActivePlayer, a whole set despite its name, four buffs at the cast's level,
 * finishing one hero before the next.
 */
#include "Scripts_BM/Spells/SpellController_Spirit_link.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_Spirit_link::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(EffectPS1);
    for (Character_BM* hero : spelltools::Members(ActivePlayer)) {
        if (!hero) continue;
        // The buffs aren't tested here, so PlaceBuff also receives those left unset.
        for (BuffController* buff : {BuffSpiritLink, BuffShieldPiercing, BuffShieldMagical, Buff_knockback_shield})
            spelltools::PlaceBuff(*hero, buff, _level);
    }
}

void SpellController_Spirit_link::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS1 = map.Remap(EffectPS1);
}
