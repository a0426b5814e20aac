#pragma once
// A fighting unit: a hero or an enemy.
// Seam: only what the loot, the level statistics and the resources list read: the hero
// number, the stats, the hit-taking part, and stand-ins for what its definition will carry
// (its drops, allowed equipment and stat potion), which the unit holds here until they join
// `CharacterDefinition_BM` with heroes and combat.

#include <vector>

#include "Scripts_BM/Characters/SharedAssets/CharacterDropOffs_BM.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterDefinition_BM;
class CharacterStats;
class Target_BM;
class PotionValuable_BM;
class Weapon_BM;
class Armor_BM;
class Shield_BM;
class Helmet_BM;

class Character_BM : public engine::Component {
public:
    int index = 0;  // the 1-based hero number; 0 for enemies
    CharacterDefinition_BM* actualDefinition = nullptr;
    ::CharacterStats* CharacterStats = nullptr;
    Target_BM* Target = nullptr;

    // Stand-ins for the definition's fields of the same names.
    CharacterDropOffs_BM DroppedObjects;
    PotionValuable_BM* StatsPotion = nullptr;
    // In the order the hero grows into them.
    std::vector<Weapon_BM*> AllowedWeapons;
    std::vector<Armor_BM*> AllowedArmor;
    std::vector<Shield_BM*> AllowedShields;
    std::vector<Helmet_BM*> AllowedHelmets;

    // Where its hit-taking body is: loot falls from there. Without one, the unit's own place.
    engine::Vec3 TargetPosition() const;
};
