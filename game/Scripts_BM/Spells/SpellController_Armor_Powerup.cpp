/*
 * Casts in one pass over the active heroes: each gets three buffs and then, if Healing is set, a
 * heal worked out from the spell's value at this level.
 */
#include "Scripts_BM/Spells/SpellController_Armor_Powerup.h"

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_Armor_Powerup::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(EffectPS);
    healedPoints = 0.0f;
    for (Character_BM* hero : spelltools::Members(ActivePlayers)) {
        if (!hero) continue;
        spelltools::PlaceBuff(*hero, BuffShield, _level);
        spelltools::PlaceBuff(*hero, BuffShieldDebuffs, _level);
        spelltools::PlaceBuff(*hero, Buff_knockback_shield, _level);
        // A hero without a Target keeps the buffs placed above but gets no heal, as its full
        // health can't be read.
        if (!Healing || !hero->Target) continue;
        const float value = ActualValue(_level);
        // ADDON takes the value as points; any other type takes it as a percentage of full health,
        // so 20 on a hero with 300 gives 60.
        healedPoints = CalculationType == BUFF_CALCULATION_TYPE::ADDON ? value
                                                                       : value * hero->Target->FullHealth() * 0.01f;
        hero->Heal(healedPoints, true, true);
    }
}

void SpellController_Armor_Powerup::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
}
