/*
 * Gives each active hero up to five buffs at the cast's level, with BuffWeaponsPowerup as the
 * condition for the whole cast.
 */
#include "Scripts_BM/Spells/SpellController_Weapons_Powerup.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_Weapons_Powerup::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    // Stands after the base call, so the spell counts as started even when the missing buff ends
    // the cast here, without move, effect or shields.
    if (!BuffWeaponsPowerup) return;
    MoveTo({_startPos.x, _startPos.y - 0.25f, _startPos.z});
    PlayEffect(EffectPS);
    for (Character_BM* hero : spelltools::Members(ActivePlayers)) {
        if (!hero) continue;
        for (BuffController* buff :
             {BuffWeaponsPowerup, Buff_knockback_shield, BuffShieldMelee, BuffShieldPiercing, BuffShieldMagic})
            spelltools::PlaceBuff(*hero, buff, _level);
    }
}

void SpellController_Weapons_Powerup::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
}
