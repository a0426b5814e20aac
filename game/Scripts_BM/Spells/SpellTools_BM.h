#pragma once
// What the spell kinds share: horizontal ranges, the linear falloff, spell hits (straight
// into the unit's target, past armour and shields), heals in percent of full health and
// buffs placed once per cast.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Scripts/Buffs/BUFF_STAT_TYPES.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "engine/core/Transform.h"

class BuffController;

namespace spelltools {

inline float DistanceX(const Character_BM& unit, float x) { return std::fabs(unit.transform().position().x - x); }
inline bool InRange(const Character_BM& unit, float x, float range) { return DistanceX(unit, x) < range; }
// v at distance d of range r: full at the centre, 0 at the edge and beyond.
inline float Falloff(float value, float d, float range) {
    const float coef = range > 0.0f ? std::clamp(d / range, 0.0f, 1.0f) : 1.0f;
    return value * (1.0f - coef);
}

// The set's members as they stand (a hit may make a unit leave its set while we walk it).
inline std::vector<Character_BM*> Members(const CharactersRuntimeSet_BM* set) {
    return set ? set->Collection : std::vector<Character_BM*>{};
}

inline void HitPoints(Character_BM& unit, float points) {
    if (unit.Target) unit.Target->HitTarget(points, nullptr);
}
inline void HitPercentOfFull(Character_BM& unit, float percent) {
    if (unit.Target) unit.Target->HitTarget(percent * unit.Target->FullHealth() * 0.01f, nullptr);
}
inline void HitPercentOfCurrent(Character_BM& unit, float percent) {
    if (unit.Target) unit.Target->HitTarget(percent * unit.Target->ActualHealth() * 0.01f, nullptr);
}
inline void HealPercent(Character_BM& unit, float percent, bool playPS, bool playSound) {
    if (unit.Target) unit.Heal(percent * unit.Target->FullHealth() * 0.01f, playPS, playSound);
}
// Heals each unit within `range` of x by `value` percent of full health, less with distance;
// the sound plays only with the set's first unit.
inline void HealByFalloff(const std::vector<Character_BM*>& units, float x, float value, float range) {
    bool first = true;
    for (Character_BM* unit : units) {
        if (unit && InRange(*unit, x, range)) {
            const float percent = Falloff(value, DistanceX(*unit, x), range);
            if (percent > 0.0f) HealPercent(*unit, percent, true, first);
        }
        first = false;
    }
}
// Heals the units in order by `value` percent of full health, each next one `degradeCoef`
// times less; `before` acts on each unit just before its heal. The sound plays only once.
template <class Before>
void HealEachLess(const std::vector<Character_BM*>& units, float value, float degradeCoef, Before before) {
    float factor = 1.0f;
    bool first = true;
    for (Character_BM* unit : units) {
        before(*unit);
        HealPercent(*unit, factor * value, true, first);
        factor *= degradeCoef;
        first = false;
    }
}
inline void HealEachLess(const std::vector<Character_BM*>& units, float value, float degradeCoef) {
    HealEachLess(units, value, degradeCoef, [](Character_BM&) {});
}

// Points (ADDON) or a percent of the current health (PERCENT).
inline void Hit(Character_BM& unit, BUFF_CALCULATION_TYPE type, float value) {
    if (type == BUFF_CALCULATION_TYPE::ADDON)
        HitPoints(unit, value);
    else
        HitPercentOfCurrent(unit, value);
}
inline void PlaceBuffs(Character_BM& unit, const std::vector<BuffController*>& buffs, int level) {
    for (BuffController* buff : buffs)
        if (buff) unit.PlaceBuffOnCharacter(buff, level);
}
// The buffs on a unit not yet in `appliedOn`, which then lists it: once per cast on each unit.
inline void PlaceBuffsOnce(Character_BM& unit, const std::vector<BuffController*>& buffs, int level,
                           std::vector<Character_BM*>& appliedOn) {
    if (std::find(appliedOn.begin(), appliedOn.end(), &unit) != appliedOn.end()) return;
    PlaceBuffs(unit, buffs, level);
    appliedOn.push_back(&unit);
}
inline void PlaceBuff(Character_BM& unit, BuffController* buff, int level) {
    if (buff) unit.PlaceBuffOnCharacter(buff, level);
}

}  // namespace spelltools
