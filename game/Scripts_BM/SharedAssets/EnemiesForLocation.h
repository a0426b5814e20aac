#pragma once
// The enemy roster of one or more locations: the stats groups and the units of each attack
// kind, enemies and plastic monsters, each with weights for the draws. The server's
// enemies-per-location file may replace the probabilities and the enemies' kind weights of
// the roster whose Index it names; the lists and the plastics' weights stay as authored.

#include <vector>

#include "Scripts_BM/Variables/ATTACK_TYPE.h"
#include "engine/core/Asset.h"

class CharactersStatsGroups;
class CharacterDefinition_BM;

struct AssignedStatsGroups {
    CharactersStatsGroups* StatsGroup = nullptr;
    int Weight = 0;

    AssignedStatsGroups() = default;
    AssignedStatsGroups(CharactersStatsGroups* group, int weight) : StatsGroup(group), Weight(weight) {}
};

struct AssignedCharactersToLocation {
    CharacterDefinition_BM* CharacterDef = nullptr;
    int Weight = 100;

    AssignedCharactersToLocation() = default;
    AssignedCharactersToLocation(CharacterDefinition_BM* definition, int weight)
        : CharacterDef(definition), Weight(weight) {}
};

class EnemiesForLocation : public engine::Asset {
public:
    int Index = 1;
    float PlasticProbability = 0.5f;      // chance that a spawned unit is a plastic monster
    float AutomaticAbilityProbab = 0.3f;  // for units whose definition fixes no chance
    std::vector<AssignedStatsGroups> StatsGroups;
    std::vector<AssignedCharactersToLocation> MeleeEnemies;
    std::vector<AssignedCharactersToLocation> RangedEnemies;
    std::vector<AssignedCharactersToLocation> MagicEnemies;
    int MeleeEnemiesWeight = 0;
    int RangedEnemiesWeight = 0;
    int MagicEnemiesWeight = 0;
    std::vector<AssignedCharactersToLocation> MeleePlastics;
    std::vector<AssignedCharactersToLocation> RangedPlastics;
    std::vector<AssignedCharactersToLocation> MagicPlastics;
    int MeleePlasticsWeight = 0;
    int RangedPlasticsWeight = 0;
    int MagicPlasticsWeight = 0;

    // A stats group drawn by the entries' weights; the last entry's when no weight counts.
    // None when there are no entries.
    CharactersStatsGroups* GetStatGroupByWeight() const;
    // `type` 1 draws an enemy, any other value a plastic monster: first the attack kind by
    // the kind weights (magic when none counts), then a unit of that kind's list by the
    // entries' weights. Sets `attackType` to the kind drawn; none when that list is empty.
    CharacterDefinition_BM* GetEnemyByWeight(int type, ATTACK_TYPE& attackType) const;
};
