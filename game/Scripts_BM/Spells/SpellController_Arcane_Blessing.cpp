/*
 * Collects the active heroes into sortedPlayers, orders them by current health and hands the list
 * to HealEachLess, with a step that strips each hero's debuffs. The list is a member, emptied at
 * every cast and reused.
 */
#include "Scripts_BM/Spells/SpellController_Arcane_Blessing.h"

#include <algorithm>

#include "Scripts_BM/Buffs/BuffController_heal_over_time.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Spells/SpellTools_BM.h"
#include "engine/render/ParticleEffect.h"

void SpellController_Arcane_Blessing::Initialize() {
    SpellController::Initialize();
    sortedPlayers.clear();
    sortedPlayers.reserve(4);
}

void SpellController_Arcane_Blessing::StartSpell(int _level, CharacterControl* _firedByCharacter, engine::Vec3 _startPos, engine::Vec3 targetPos) {
    SpellController::StartSpell(_level, _firedByCharacter, _startPos, targetPos);
    sortedPlayers.clear();
    // Heroes without a Target are left out, since the sort below reads health through it
    // unchecked.
    for (Character_BM* hero : spelltools::Members(ActivePlayers))
        if (hero && hero->Target) sortedPlayers.push_back(hero);
    // The weakest first; equal health keeps the order of the set.
    std::stable_sort(sortedPlayers.begin(), sortedPlayers.end(), [](const Character_BM* a, const Character_BM* b) {
        // Compares health points, not the share of full health: a hero at 40 of 50 comes before
        // one at 60 of 500.
        return a->Target->ActualHealth() < b->Target->ActualHealth();
    });
    MoveTo({_startPos.x, _startPos.y - 0.25f, _startPos.z});
    PlayEffect(EffectPS);
    spelltools::HealEachLess(sortedPlayers, ActualValue(_level), DegradeCoef, [](Character_BM& hero) {
        if (hero.CharacterBuff) hero.CharacterBuff->StopAllDebuffs();
    });
}

void SpellController_Arcane_Blessing::OnCloned(const engine::CloneMap& map) {
    SpellController::OnCloned(map);
    EffectPS = map.Remap(EffectPS);
}
