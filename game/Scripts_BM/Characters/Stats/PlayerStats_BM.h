#pragma once
// A hero's stats: attributes from the progress record, health and damage from the balance
// parameters, the equipped items and the boost cards.

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts_BM/Characters/Stats/STATS_TYPE.h"

class BoostPropertyDefinition;
class EquipmentDefinition_BM;
namespace engine {
class ParticleEffect;
class AudioClip;
}  // namespace engine

class PlayerStats_BM : public CharacterStats {
public:
    engine::ParticleEffect* ConstitutionPS = nullptr;  // played when an attribute rises; optional
    engine::ParticleEffect* StrengthPS = nullptr;
    engine::ParticleEffect* DexterityPS = nullptr;
    engine::AudioClip* CONRaiseSound = nullptr;  // optional
    engine::AudioClip* STRRaiseSound = nullptr;
    BoostPropertyDefinition* BoostPropertyCON = nullptr;  // none counts as coefficient 1
    BoostPropertyDefinition* BoostPropertySTR = nullptr;

    float STRENGTH() const override;
    float CONSTITUTION() const override;
    float DEXTERITY() const override;
    float LEVEL() const override;
    int REPUTATION() const override;
    // DefaultHPHeroBase + boostCON x (CONSTITUTION - 1) x DefaultHPHeroCoef.
    float CharacterHealthPoints() const override;
    // EquipmentTotalHPBase + constitution, max-health and defence points of the equipment.
    float EquipmentHealthPoints() const override;
    // (max(0, strength - 1 with StrengthBonus) x boostSTR + DefaultDMGHeroBase) x DefaultDMGHeroCoef.
    float CharacterDamage() const override;
    // GetEquipmentSTRBonus + EquipmentTotalDamageBase.
    float EquipmentDamage() const override;
    // The hero has a level above 0.
    bool Unlocked() const override;

    // The sum of EquipmentPointsToStat over armour, helmet, shield, weapon and arrow
    // (wings take no part).
    virtual float GetEquipmentStatPoints(STATS_TYPE statType) const;
    // The item's points when it exists and its primary stat is `statType`, else 0.
    static float EquipmentPointsToStat(const EquipmentDefinition_BM* equipment, STATS_TYPE statType);
    float GetEquipmentCONBonus() const override;
    float GetEquipmentMaxHPBonus() const override;
    float GetEquipmentDefence() const override;
    // Strength points of the equipment with WeaponsDamageBonus applied, never below 0.
    float GetEquipmentSTRBonus() const;

    // Turns subpoints into rises of constitution, strength or level (any other stat type
    // converts nothing). With applyChangesToStats false it only previews.
    void AddSubpointsToStat(STATS_TYPE statType, int addedSubpoints, int& newSubpoints, int& addedToStat,
                            bool applyChangesToStats);

    // The feedback of a rise: the configured channel, the effect and (not for dexterity) the sound.
    void IncreasedConstitution();
    void IncreasedStrength();
    void IncreasedDexterity();

protected:
    // The hero's 0-based slot in the per-hero progress arrays; -1 without a hero index.
    int HeroSlot() const;
};
