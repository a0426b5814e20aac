#pragma once
// The weapons and helmets enemies are dressed in, per attack kind, each list from weakest to
// strongest: the location's difficulty picks the band, the enemy's stats group shifts it.

#include <vector>

#include "Scripts_BM/Variables/ATTACK_TYPE.h"
#include "engine/core/Asset.h"

class Character_BM;
class EquipmentDefinition_BM;

class EnemyEquipmentGroups : public engine::Asset {
public:
    std::vector<EquipmentDefinition_BM*> MeleeWeapons;
    std::vector<EquipmentDefinition_BM*> RangedWeapons;
    std::vector<EquipmentDefinition_BM*> MagicWeapons;
    std::vector<EquipmentDefinition_BM*> MeleeHelmets;
    std::vector<EquipmentDefinition_BM*> RangedHelmets;
    std::vector<EquipmentDefinition_BM*> MagicHelmets;

    // The weapon for the kind (ranged, melee, anything else magic), shifted by the group's
    // damage bonus; none for an empty list.
    EquipmentDefinition_BM* GetWeapon(Character_BM* character, ATTACK_TYPE attackType, float difficulty,
                                      float maxDifficulty);
    // One time in five no helmet; else as the weapon, shifted by the group's health bonus.
    EquipmentDefinition_BM* GetHelmet(Character_BM* character, ATTACK_TYPE attackType, float difficulty,
                                      float maxDifficulty);
    // The item at difficulty / maxDifficulty of the list, moved by a random step within
    // +-offset and by the stats bonus's band, clamped to the list. None for an empty list.
    static EquipmentDefinition_BM* GetEquipment(const std::vector<EquipmentDefinition_BM*>& collection,
                                                float statsBonus, float difficulty, float maxDifficulty, int offset);
};
