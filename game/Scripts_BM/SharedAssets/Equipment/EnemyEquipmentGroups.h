#pragma once
// The weapon and helmet lists enemies are dressed from, each ordered from weakest to
// strongest; the location's difficulty and the unit's stats group pick the item.
// Seam: the lists and the choice come with the heroes' equipment; until then no list has
// an item and both choices give none, so an enemy keeps the weapon its definition describes.

#include <vector>

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"
#include "engine/core/Asset.h"

class Character_BM;
class Weapon_BM;
class Helmet_BM;

class EnemyEquipmentGroups : public engine::Asset {
public:
    // Seam: none until the lists exist.
    Weapon_BM* GetWeapon(Character_BM* character, ATTACK_TYPE attackType, float difficulty, float maxDifficulty) {
        (void)character, (void)attackType, (void)difficulty, (void)maxDifficulty;
        return nullptr;
    }
    // Seam: none until the lists exist.
    Helmet_BM* GetHelmet(Character_BM* character, ATTACK_TYPE attackType, float difficulty, float maxDifficulty) {
        (void)character, (void)attackType, (void)difficulty, (void)maxDifficulty;
        return nullptr;
    }
};
