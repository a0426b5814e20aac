/*
 * Resolves a blast completely within StartSpell: one pass over the set deals the weakened damage
 * and a second places the buffs.
 */
#include "Scripts_BM/Spells/SpellController_hit_targets_by_distance.h"

#include "Scripts_BM/Spells/SpellTools_BM.h"

void SpellController_hit_targets_by_distance::StartSpell(int _level, CharacterControl* _firedByCharacter,
                                                         engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    maxDamage = ActualValue(_level);
    distanceCoef = 0.0f;
    damage = 0.0f;
    for (Character_BM* unit : spelltools::Members(HitCharacters)) {
        if (!unit || !spelltools::InRange(*unit, _startPos.x, MaxHitDistance)) continue;
        distanceCoef = spelltools::DistanceX(*unit, _startPos.x) / MaxHitDistance;
        damage = spelltools::Falloff(maxDamage, spelltools::DistanceX(*unit, _startPos.x), MaxHitDistance);
        // A unit at the very edge may be left with no damage; it is not hit, yet the second pass
        // still gives it the buffs.
        if (damage > 0.0f) spelltools::HitPoints(*unit, damage);
    }
    if (Buffs.empty()) return;
    // The set is read again after all the hits, so the buffs go to the units that are in it by
    // then.
    for (Character_BM* unit : spelltools::Members(HitCharacters))
        if (unit && spelltools::InRange(*unit, _startPos.x, MaxHitDistance))
            spelltools::PlaceBuffs(*unit, Buffs, _level);
}
