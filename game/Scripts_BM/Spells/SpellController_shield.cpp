/*
 * Places its buffs once at the cast and does nothing on later frames; how long the protection
 * lasts is left to the buffs. Derived spells call this StartSpell first and then add a buff of
 * their own.
 */
#include "Scripts_BM/Spells/SpellController_shield.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_shield::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(EffectPS);
    for (Character_BM* hero : spelltools::Members(ActivePlayers)) {
        if (!hero) continue;
        // Unset shields are passed on as null, since no test is made here.
        for (BuffController* buff : {BuffShieldMelee, BuffShieldPiercing, BuffShieldMagic, BuffShieldDebuffs, KnockbackBonus})
            spelltools::PlaceBuff(*hero, buff, _level);
    }
}

void SpellController_shield::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
}
