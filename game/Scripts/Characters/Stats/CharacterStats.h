#pragma once
// A fighting unit's stats: its attributes, health and damage (answered by the hero, enemy
// and boss kinds), the bonus pairs its active buffs add up to, and its speed coefficient.

#include <string>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts/Characters/Stats/CharacterStatValues.h"

class Character_BM;
class CharactersStatsGroups;
class BuffsInfo_BM;
enum class CHARACTER_STATE_BM;

class CharacterStats : public AbstractCharacterScript {
public:
    ::BuffsInfo_BM* BuffsInfo = nullptr;  // the buff icon row above the unit, optional

    // The bonus pairs of the last EvaluateBonuses.
    CharacterStatValues SpeedBonus;
    CharacterStatValues StrengthBonus;
    CharacterStatValues DamageBonus;
    CharacterStatValues IncreasedDamage;
    CharacterStatValues HPBonus;  // evaluated, read by nothing
    CharacterStatValues ShieldMeleeBonus;
    CharacterStatValues ShieldPiercingBonus;
    CharacterStatValues ShieldMagicBonus;
    CharacterStatValues ShieldDebuffsBonus;
    CharacterStatValues WeaponsDamageBonus;
    CharacterStatValues HealingOnHit;
    CharacterStatValues TargetKnockbackBonusPiercing;
    CharacterStatValues TargetKnockbackBonusPhysical;
    CharacterStatValues KnockbackStrikerBonus;
    CharacterStatValues AlternativeProjectile;  // AddOn 1 while a buff swaps the projectiles
    bool SpiritLink = false;
    bool Silence = false;
    bool Invulnerability = false;

    ::Character_BM* Character_BM = nullptr;  // the owning unit

    float ActualSpeedCoef() const { return actualSpeedCoef; }
    float SpeedModifier() const { return speedModifier; }
    CharactersStatsGroups* ActualStatGroup() const { return actualStatGroup; }
    float SpeedCoefEncounter() const { return speedCoefEncounter; }
    float SpeedCoefMoveAdjust() const { return speedCoefMoveAdjust; }
    float SpeedCoefBuffs() const { return speedCoefBuffs; }

    // Kind-specific set-up; the base does nothing.
    void Initialize(CharacterControl* character) override;
    // Binds the stats to the unit and its stat group (none: the configured default group)
    // and takes the group's speed bonus as the speed modifier.
    void Initialize(CharacterControl* character, CharactersStatsGroups* statsGroup);

    // --- Answers; the unit kinds override them.
    virtual float STRENGTH() const { return 1.0f; }
    virtual float CONSTITUTION() const { return 1.0f; }
    virtual float DEXTERITY() const { return 1.0f; }
    virtual float LEVEL() const { return 1.0f; }
    virtual int REPUTATION() const { return 0; }
    virtual float CharacterHealthPoints() const { return 1.0f; }
    virtual float EquipmentHealthPoints() const { return 1.0f; }
    // Character plus equipment health; no buff raises it.
    virtual float TotalHealthPoints() const;
    virtual float CharacterDamage() const { return 1.0f; }
    virtual float EquipmentDamage() const { return 1.0f; }
    // Character plus equipment damage with DamageBonus applied, never below 0.
    virtual float TotalDamage() const;
    virtual bool Unlocked() const { return true; }
    // The walk speed times the speed coefficient; backwards while pushed back, 0 while the
    // walk is off.
    virtual float MovingSpeed() const;
    // The configured fly or walk speed (menu or game) times the speed modifier.
    virtual float DefaultMovingSpeed() const;

    // Called on every state change of the unit; the stats ignore it.
    void SetState(CHARACTER_STATE_BM state);
    // EvaluateBonuses, then the icon row.
    void RefreshStats();
    // A copied unit draws its own icon row.
    void OnCloned(const engine::CloneMap& map) override;
    // Sums the active buffs into the bonus pairs and flags, writes the knock-back copies
    // into the unit's striker and target and sets the buff speed coefficient.
    void EvaluateBonuses();
    // -1 keeps a coefficient; anything else replaces it. Ignored while the unit is paused.
    // baseSpeedCoef has no effect.
    void AdjustSpeed(float baseSpeedCoef, float encounterCoef, float moveAdjustCoef, float buffCoef);

    // The hero window's stats block: four labels and their values, one per line.
    void GetStatsDescription(std::string& statsLabels1, std::string& statValues1) const;
    // Whether the hero holds enough of the stat-raise resource for the level `stat`.
    bool CanHeroStatBeRaised(float stat) const;
    bool CanRaiseCON() const { return CanHeroStatBeRaised(CONSTITUTION()); }
    bool CanRaiseSTR() const { return CanHeroStatBeRaised(STRENGTH()); }

    // The hero window reads these; only hero stats have equipment, the rest answer 0.
    virtual float GetEquipmentMaxHPBonus() const { return 0.0f; }
    virtual float GetEquipmentCONBonus() const { return 0.0f; }
    virtual float GetEquipmentDefence() const { return 0.0f; }

protected:
    float actualSpeedCoef = 1.0f;
    float speedModifier = 1.0f;
    CharactersStatsGroups* actualStatGroup = nullptr;
    float speedCoefEncounter = 1.0f;
    float speedCoefMoveAdjust = 1.0f;
    float speedCoefBuffs = 1.0f;
};
