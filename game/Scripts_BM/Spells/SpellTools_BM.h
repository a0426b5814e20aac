#pragma once
// What the spell kinds share: horizontal ranges, the linear falloff, spell hits (straight
// into the unit's target, past armour and shields) and heals in percent of full health.

#include <algorithm>
#include <cmath>
#include <vector>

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
inline void PlaceBuffs(Character_BM& unit, const std::vector<BuffController*>& buffs, int level) {
    for (BuffController* buff : buffs)
        if (buff) unit.PlaceBuffOnCharacter(buff, level);
}
inline void PlaceBuff(Character_BM& unit, BuffController* buff, int level) {
    if (buff) unit.PlaceBuffOnCharacter(buff, level);
}

}  // namespace spelltools
