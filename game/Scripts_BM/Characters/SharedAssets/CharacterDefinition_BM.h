#pragma once
// A unit of the game: a hero, an enemy, a plastic monster or a boss. Besides the framework's
// definition it names the unit's kind, whom it attacks, what it drops, what a hero may wear
// and the abilities the unit fires on its own.

#include <string>
#include <vector>

#include "Scripts/Characters/SharedAssets/CharacterDefinition.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDropOffs_BM.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"
#include "Scripts_BM/Variables/TARGET_SEEK_STRATEGY.h"

class TargetsRuntimeSet_BM;
class AbilityController_BM;
class PotionValuable_BM;
class Artefact;
class EquipmentDefinition;
class Weapon_BM;
class Armor_BM;
class Shield_BM;
class Helmet_BM;
class Arrow_BM;

// An ability the unit fires on its own when a target comes within `AbilityFireDistance`.
struct AutomaticAbility {
    AbilityController_BM* Ability = nullptr;
    float AbilityFireDistance = 4.0f;  // the largest x distance to the target
    float AbilityCooldown = 0.0f;      // in-game seconds between two firings
    bool AimAtArchers = false;         // read by nothing
};

class CharacterDefinition_BM : public CharacterDefinition {
public:
    // The kind the rosters sort the unit by; also the kind of the weapon the unit is given
    // when it has no equipment of its own.
    ATTACK_TYPE AttackType = ATTACK_TYPE::MELEE;
    bool Plastic = false;  // a plastic monster rather than an enemy
    // The reach of that weapon, from the target's edge.
    float AttackRange = 1.0f;

    bool PlayerMenuInfo = false;
    bool Boss = false;
    bool IsPlastic() const { return Plastic; }
    std::vector<TargetsRuntimeSet_BM*> TargetsToAttack;  // in order of preference
    TARGET_SEEK_STRATEGY TagretSeekStrategy = TARGET_SEEK_STRATEGY::NEAREST;
    CharacterDropOffs_BM DroppedObjects;  // what a defeated unit drops
    bool HelmetAllowed = true;
    EquipmentDefinition* UnlockEquipment_01 = nullptr;
    PotionValuable_BM* StatsPotion = nullptr;
    // What a hero may wear, in the order the hero grows into them; the first weapon and arrow
    // are what a new hero starts with.
    std::vector<Weapon_BM*> AllowedWeapons;
    std::vector<Armor_BM*> AllowedArmor;
    std::vector<Shield_BM*> AllowedShields;
    std::vector<Helmet_BM*> AllowedHelmets;
    std::vector<Arrow_BM*> AllowedArrows;
    std::vector<Artefact*> Artefacts;
    float AutomaticAbilityProbabFixed = 0.0f;  // 0 or less: the location's chance
    std::vector<AutomaticAbility> AutomaticAbilities;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
