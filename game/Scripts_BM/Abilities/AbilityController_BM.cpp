/*
 * Implements what every kind of ability shares: reading and raising saved progress, recording the
 * firer, computing values, filling in description text and judging whether an upgrade is possible.
 * Level, Charges and the two methods that raise them reach the progress record through SavedEntry,
 * which yields null when there is no entry. Level then feeds both upgrade checks. Firing only
 * stores who fired and plays a sound; the effect itself belongs to the derived kinds.
 */
#include "Scripts_BM/Abilities/AbilityController_BM.h"

#include <cmath>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/Characters/Striker.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"

namespace {

// The progress element of this ability in one of the per-ability arrays, or none when the
// record does not reach it.
int* SavedEntry(std::vector<int> GameStats::*array, int index) {
    // Index counts from 1 and the arrays from 0: Index 3 reads element 2, and an Index equal to
    // the size reads the last element. The pointer goes into the vector itself, so use it at once
    // and do not keep it across a resize.
    GameStats* stats = Globals::GameStats;
    if (!stats || index < 1) return nullptr;
    std::vector<int>& values = stats->*array;
    if (index > static_cast<int>(values.size())) return nullptr;
    return &values[static_cast<std::size_t>(index - 1)];
}

}  // namespace

int AbilityController_BM::Level() const {
    if (!HasSavedProgress()) return 1;
    const int* level = SavedEntry(&GameStats::AbilityLevels, Index);
    return level ? *level : 0;
}

int AbilityController_BM::Charges() const {
    if (!HasSavedProgress()) return DefaultCharges;
    const int* extra = SavedEntry(&GameStats::AbilityCharges, Index);
    // The record holds only the charges gained beyond the default: a default of 2 with 3 saved
    // gives 5.
    return DefaultCharges + (extra ? *extra : 0);
}

void AbilityController_BM::FireAbility(Character_BM* byCharacter, AirshipVessel* byAirship, int level) {
    (void)level;
    // Firers share this copy, so each firing overwrites the last one. A kind that acts later than
    // this call may find another firer here.
    FiredByCharacter = byCharacter;
    firedByAirship = byAirship;
    Globals::PlaySound(SoundOnStart);
}

void AbilityController_BM::AbilityButtonDownHandler(Character_BM* firedByCharacter, AirshipVessel* firedByAirship,
                                                    int level) {
    // The qualified name bypasses virtual dispatch: only the base part runs, not the FireAbility
    // of the derived kind.
    AbilityController_BM::FireAbility(firedByCharacter, firedByAirship, level);
}

std::string AbilityController_BM::GetDescription() const {
    if (LocalisedDescription.empty()) return {};
    return LocalizationManager::Localize(LocalisedDescription);
}

float AbilityController_BM::ActualValue(int level) const {
    return ValueAtLevel(CalculationType, BaseValue, GainPerLevel, level);
}

std::string AbilityController_BM::ActualValueDesc(int level) const {
    return ValueAtLevelDesc(CalculationType, BaseValue, GainPerLevel, level);
}

// The sign is dropped, so a reduction of -12.5 is written as 12.5 and the surrounding text has to
// say which way it goes.
std::string AbilityController_BM::OneDecimal(float value) { return Helpers::NumberToString(std::fabs(value), 1); }

ProjectileController* AbilityController_BM::GetProjectile() const {
    if (!AbilityProjectilePool || !AbilityProjectilePool->Template) return nullptr;
    // Reads the pool's template, so descriptions can be built without any projectile in flight.
    return AbilityProjectilePool->Template->GetComponent<ProjectileController>();
}

BuffController* AbilityController_BM::GetBuffOnProjectile(int index) const {
    ProjectileController* projectile = GetProjectile();
    // Negative indices are refused before the cast to an unsigned type, where they would turn into
    // huge numbers. With two buffs, 0 and 1 are valid and 2 gives null.
    if (!projectile || !projectile->Striker || index < 0) return nullptr;
    const auto& buffs = projectile->Striker->Buffs;
    if (index >= static_cast<int>(buffs.size())) return nullptr;
    return buffs[static_cast<std::size_t>(index)];
}

void AbilityController_BM::Upgrade() {
    if (!HasSavedProgress()) return;
    if (int* level = SavedEntry(&GameStats::AbilityLevels, Index)) {
        ++*level;
        // An entry was found, so GameStats is known to be set here. The save call takes the Index
        // counted from 1, not the array position.
        Globals::GameStats->SaveAbilityLevelEntry(Index, true);
    }
}

void AbilityController_BM::IncreaseCharges() {
    if (!HasSavedProgress()) return;
    if (int* charges = SavedEntry(&GameStats::AbilityCharges, Index)) {
        ++*charges;
        Globals::GameStats->SaveAbilityChargesEntry(Index, true);
    }
}

// hideButton is set only when no upgrade can come at all. A mere shortage returns false but leaves
// the button visible.
bool AbilityController_BM::CanBeInstantlyUpgraded(bool& hideButton) {
    hideButton = false;
    const int level = Level();
    if (level >= MaxLevel || !Upgradable) {
        hideButton = true;
        return false;
    }
    for (const ResourceRequirements& requirement : UpgradeRequirements) {
        // A requirement without an item counts as 0 held, so it blocks the upgrade as soon as its
        // amount is above 0. An empty list passes.
        const int held = requirement.IndexedItem ? requirement.IndexedItem->Holding() : 0;
        if (held < requirement.Required(level)) return false;
    }
    return true;
}

// The checks run from lasting obstacles to passing shortages, and the first that fails supplies
// messageKey. At the top level the blueprints are hidden but the button is not.
bool AbilityController_BM::xCanBeUpgraded(std::string& messageKey, bool& hideAvailableBlueprints, bool& hideButton) {
    hideAvailableBlueprints = false;
    hideButton = false;
    if (!Upgradable) {
        messageKey = "Not_available";
        hideAvailableBlueprints = hideButton = true;
        return false;
    }
    const int level = Level();
    if (level >= MaxLevel) {
        messageKey = "Maxxed";
        hideAvailableBlueprints = true;
        return false;
    }
    Blueprint* blueprint =
        Globals_BM::Config_factories_BM ? Globals_BM::Config_factories_BM->BlueprintAbilitiesRequired : nullptr;
    if (!blueprint) {
        messageKey = "No_resources_defined";
        hideAvailableBlueprints = hideButton = true;
        return false;
    }
    if (blueprint->Holding() <= 0) {
        messageKey = "Not_enough_potion_recipes";
        return false;
    }
    // An empty requirement for an argument the factory check takes but abilities do not use.
    ResourceRequirements noPlastics(nullptr, 0, 0.0f);
    return Factory_BM::IsEnoughResources(blueprint->DecodedInFactory(), level, 1, UpgradeRequirements, noPlastics,
                                         messageKey);
}

std::string AbilityController_BM::FormatDescription(const std::vector<std::string>& arguments) const {
    // Calls the base version by name, so a kind can override GetDescription and call this method
    // from it without endless recursion.
    std::string text = AbilityController_BM::GetDescription();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        // Replaces every occurrence: "{0} for {1}s" with 30 and 5 becomes "30 for 5s". The search
        // resumes behind the inserted text, so an argument that contains its own placeholder
        // cannot loop forever.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + arguments[i].size()))
            text.replace(at, placeholder.size(), arguments[i]);
    }
    return text;
}
