#pragma once
// An ability: the special move a hero gets from its equipped artefact, that an airship may
// carry and that enemies and bosses fire on their own. A template exists once per ability;
// AbilitiesManager keeps one live copy per `Index` and every firer uses that copy. The base
// holds what all kinds share: identity, level and extra charges in the progress record,
// cooldown, value by level, description and upgrade checks. Each kind overrides FireAbility.

#include <string>
#include <vector>

#include "Scripts/Buffs/BUFF_STAT_TYPES.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "engine/core/Component.h"

class AbilityButton_BM;
class Blueprint;
class AirshipVessel;
class BuffController;
class Character_BM;
class ProjectileController;
class ProjectileControllersPool;
class SpellController;
namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

class AbilityController_BM : public engine::Component {
public:
    int Index = 1;  // 1..999 keep saved progress; 0 and 1000+ are always at level 1
    engine::SpriteRenderer* Icon = nullptr;
    std::string LocalisedName;
    std::string LocalisedDescription;
    float Cooldown = 8.0f;  // taken over by the in-level button
    int DefaultCharges = 2;
    bool Instant = false;
    bool Resurrection = false;
    bool Upgradable = true;
    int MaxLevel = 10;
    SpellController* AbilitySpell = nullptr;
    ProjectileControllersPool* AbilityProjectilePool = nullptr;
    engine::AudioClip* SoundOnStart = nullptr;
    BUFF_CALCULATION_TYPE CalculationType = BUFF_CALCULATION_TYPE::PERCENT;
    float BaseValue = 30.0f;
    float GainPerLevel = 0.0f;
    std::vector<ResourceRequirements> UpgradeRequirements;  // what one upgrade costs, by level
    Blueprint* UpgradeBlueprint = nullptr;  // optional: the study a factory decodes to raise it

    Character_BM* FiredByCharacter = nullptr;   // the most recent firer of this copy
    AirshipVessel* firedByAirship = nullptr;

    AbilityButton_BM* AbilityButton() const { return abilityButton; }
    void SetAbilityButton(AbilityButton_BM* button) { abilityButton = button; }
    bool Passive() const { return Resurrection; }

    // True for the indices whose level and charges live in the progress record.
    bool HasSavedProgress() const { return Index >= 1 && Index <= 999; }
    // 1 without saved progress; else the saved level (0 while locked, also when the record
    // does not reach this far).
    int Level() const;
    bool Unlocked() const { return Level() > 0; }
    int Charges() const;

    virtual void Initialize() {}
    // Stores both firers and plays the start sound. Kinds call it first and then act.
    virtual void FireAbility(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level);
    virtual void AbilityButtonDownHandler(Character_BM* firedByCharacter, AirshipVessel* firedByAirship, int level);
    virtual void AbilityButtonShown() {}
    virtual void AbilityButtonHidden() {}
    // The localised description, or empty text when there is no key.
    virtual std::string GetDescription() const;

    float ActualValue(int level) const;
    std::string ActualValueDesc(int level) const;
    ProjectileController* GetProjectile() const;
    BuffController* GetBuffOnProjectile(int index) const;

    // Adds 1 to the saved level (saved at once); nothing without saved progress. No limit
    // is checked here: callers check MaxLevel first.
    void Upgrade();
    void IncreaseCharges();
    bool CanBeInstantlyUpgraded(bool& hideButton);
    bool xCanBeUpgraded(std::string& messageKey, bool& hideAvailableBlueprints, bool& hideButton);

    // The level a firing acts at. Every firer passes its own level (a hero and the airship
    // pass the copy's saved level, an enemy 1), so an enemy sharing the copy of a hero's
    // ability never casts at the player's saved level. Never below 1: a locked ability fired
    // by an enemy still has an effect.
    static int FiringLevel(int level) { return level < 1 ? 1 : level; }

protected:
    // The description text with {0}, {1}, ... replaced by the arguments in order.
    std::string FormatDescription(const std::vector<std::string>& arguments) const;
    static std::string OneDecimal(float value);

private:
    AbilityButton_BM* abilityButton = nullptr;
};
