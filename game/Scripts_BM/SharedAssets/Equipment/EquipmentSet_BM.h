#pragma once
// The items a unit may be given, slot by slot; equipping the set draws one per slot.

#include <vector>

#include "Scripts/SharedAssets/EquipmentSet.h"

class Weapon_BM;
class Armor_BM;
class Helmet_BM;
class Shield_BM;
class Arrow_BM;
class Wings_BM;

class EquipmentSet_BM : public EquipmentSet {
public:
    std::vector<Weapon_BM*> Weapon;
    std::vector<Armor_BM*> Armor;
    std::vector<Helmet_BM*> Helmet;
    std::vector<Shield_BM*> Shield;
    std::vector<Arrow_BM*> Arrow;
    std::vector<Wings_BM*> Wings;
};
