/*
 * Makes the weighted random choices for a location's spawns. All of them use the same method: add
 * up the weights, draw a number below the sum and walk along until the running sum passes it. A
 * unit takes two independent draws, first its attack kind and then an entry of that kind's list.
 */
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"

#include "engine/core/Random.h"

namespace {
// The position drawn by weight: the first at which a number below the weights' sum falls
// under the running sum; the last when no weight counts. -1 for an empty list.
template <class Entry> int DrawByWeight(const std::vector<Entry>& entries) {
    if (entries.empty()) return -1;
    int total = 0;
    for (const Entry& entry : entries) total += entry.Weight;
    // Weights 2, 0 and 3 give a total of 5: 0 and 1 pick the first entry, 2 to 4 the third, and
    // the second is not drawn.
    const int r = engine::Random::Global().Range(0, total);
    int running = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        running += entries[i].Weight;
        if (r < running) return static_cast<int>(i);
    }
    return static_cast<int>(entries.size()) - 1;
}
}  // namespace

CharactersStatsGroups* EnemiesForLocation::GetStatGroupByWeight() const {
    const int at = DrawByWeight(StatsGroups);
    return at < 0 ? nullptr : StatsGroups[static_cast<std::size_t>(at)].StatsGroup;
}

CharacterDefinition_BM* EnemiesForLocation::GetEnemyByWeight(int type, ATTACK_TYPE& attackType) const {
    const bool enemies = type == 1;
    const int melee = enemies ? MeleeEnemiesWeight : MeleePlasticsWeight;
    const int ranged = enemies ? RangedEnemiesWeight : RangedPlasticsWeight;
    const int magic = enemies ? MagicEnemiesWeight : MagicPlasticsWeight;
    // With kind weights 50, 30 and 20, a number below 50 means melee, 50 to 79 ranged and 80 to 99
    // magic.
    const int r = engine::Random::Global().Range(0, melee + ranged + magic);
    const std::vector<AssignedCharactersToLocation>* list = nullptr;
    if (r < melee) {
        list = enemies ? &MeleeEnemies : &MeleePlastics;
        attackType = ATTACK_TYPE::MELEE;
    } else if (r < melee + ranged) {
        list = enemies ? &RangedEnemies : &RangedPlastics;
        attackType = ATTACK_TYPE::RANGED;
    } else {
        list = enemies ? &MagicEnemies : &MagicPlastics;
        attackType = ATTACK_TYPE::MAGICAL;
    }
    // The kind is not drawn again when its list is empty, so callers must be ready for null.
    const int at = DrawByWeight(*list);
    return at < 0 ? nullptr : (*list)[static_cast<std::size_t>(at)].CharacterDef;
}
