/*
 * Moves to the cast position, then orders the active heroes by distance from it and passes them to
 * HealEachLess. sortedPlayers is refilled for each heal, and its order decides who gets the larger
 * share.
 */
#include "Scripts_BM/Spells/SpellController_Vapors_of_vitality.h"

#include <algorithm>

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_Vapors_of_vitality::Initialize() {
    SpellController::Initialize();
    sortedPlayers.clear();
    sortedPlayers.reserve(4);
}

void SpellController_Vapors_of_vitality::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    MoveTo(_startPos);
    PlayEffect(HealPS);
    HealNearbyHeroes();
}

// Takes the place from the transform and the strength from the stored level, so it must run after
// the base StartSpell and MoveTo. Despite the name there is no range limit: distance sets the
// order and leaves no hero out.
void SpellController_Vapors_of_vitality::HealNearbyHeroes() {
    const float x = transform().position().x;
    sortedPlayers.clear();
    for (Character_BM* hero : spelltools::Members(ActivePlayers))
        if (hero) sortedPlayers.push_back(hero);
    // The nearest first; equal distance keeps the order of the set.
    std::stable_sort(sortedPlayers.begin(), sortedPlayers.end(), [x](const Character_BM* a, const Character_BM* b) {
        // With the spell at x 4 and heroes at 2, 9 and 5, the distances are 2, 5 and 1, so the
        // order is 5, 2, 9.
        return spelltools::DistanceX(*a, x) < spelltools::DistanceX(*b, x);
    });
    spelltools::HealEachLess(sortedPlayers, ActualValue(level), DegradeCoef);
}

void SpellController_Vapors_of_vitality::Stop() {
    SpellController::Stop();
    StopEffect(HealPS);
}

void SpellController_Vapors_of_vitality::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    HealPS = map.Remap(HealPS);
}
