/*
 * Derives a hero's health and damage from the shared progress record in Globals::GameStats, the
 * equipped items and the bonuses, and turns earned subpoints into attribute rises. The attribute
 * getters look up the hero's slot in per-hero arrays on each call, and the health and damage
 * formulas build on them, so a rise written by AddSubpointsToStat takes effect at the next query.
 * Missing records, heroes or items give neutral values instead of errors. The feedback methods
 * change no stats.
 */
#include "Scripts_BM/Characters/Stats/PlayerStats_BM.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Scripts/SharedAssets/Characters/CharacterConfig_BM.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "engine/render/ParticleEffect.h"

namespace {

using G = GlobalParameters;

float BoostCoefOf(const BoostPropertyDefinition* property) { return property ? property->BoostCoef() : 1.0f; }

// The hero's entry of a per-hero array; `fallback` outside the array.
int EntryOf(const std::vector<int>& array, int slot, int fallback) {
    // HeroSlot's -1 ends here; the sign is tested before the cast, which would turn it into a huge
    // index.
    if (slot < 0 || static_cast<std::size_t>(slot) >= array.size()) return fallback;
    return array[static_cast<std::size_t>(slot)];
}

}  // namespace

int PlayerStats_BM::HeroSlot() const {
    // Character is preferred and Character_BM is the fallback. Unit indices count from 1 while the
    // arrays count from 0, so index 3 reads slot 2, and index 0 means no slot.
    const CharacterControl* unit = Character ? Character : Character_BM;
    return unit && unit->Index() > 0 ? unit->Index() - 1 : -1;
}

float PlayerStats_BM::STRENGTH() const {
    // The fallback is 1, not 0, because the damage formula subtracts 1: a hero without a record
    // gets no strength bonus and no penalty. Constitution follows the same rule in the health
    // formula.
    return Globals::GameStats ? static_cast<float>(EntryOf(Globals::GameStats->PlayersSTRENGTH, HeroSlot(), 1)) : 1.0f;
}

float PlayerStats_BM::CONSTITUTION() const {
    return Globals::GameStats ? static_cast<float>(EntryOf(Globals::GameStats->PlayersCONSTITUTION, HeroSlot(), 1)) : 1.0f;
}

float PlayerStats_BM::DEXTERITY() const {
    return Globals::GameStats ? static_cast<float>(EntryOf(Globals::GameStats->PlayersDEXTERITY, HeroSlot(), 1)) : 1.0f;
}

float PlayerStats_BM::LEVEL() const {
    // Unlike the attributes, a missing level is 0, which agrees with Unlocked treating such a hero
    // as locked.
    return Globals::GameStats ? static_cast<float>(EntryOf(Globals::GameStats->PlayersLevels, HeroSlot(), 0)) : 0.0f;
}

int PlayerStats_BM::REPUTATION() const { return Globals::GameStats ? Globals::GameStats->ReputationPoints : 0; }

bool PlayerStats_BM::Unlocked() const {
    return Globals::GameStats && EntryOf(Globals::GameStats->PlayersLevels, HeroSlot(), 0) > 0;
}

float PlayerStats_BM::CharacterHealthPoints() const {
    // Only points above the first count: constitution 5 with a boost of 1 adds 4 times the hero
    // coefficient to the base.
    return G::DefaultHPHeroBase + BoostCoefOf(BoostPropertyCON) * (CONSTITUTION() - 1.0f) * G::DefaultHPHeroCoef;
}

float PlayerStats_BM::EquipmentHealthPoints() const {
    // GetEquipmentMaxHPBonus has its coefficient applied already, while the constitution and
    // defence points are raw and get theirs here.
    return G::EquipmentTotalHPBase + (GetEquipmentStatPoints(STATS_TYPE::CONSTITUTION) * G::EquipmentCONBonus +
                                      GetEquipmentMaxHPBonus() +
                                      GetEquipmentStatPoints(STATS_TYPE::DEFENCE) * G::EquipmentDefenceBonus);
}

float PlayerStats_BM::CharacterDamage() const {
    // The add-on joins before the percentage: strength 11, AddOn 5 and Percent 20 give (10 + 5) x
    // 1.2 = 18. The floor of 0 keeps strong penalties from eating into the base damage added
    // below.
    const float fromStrength =
        std::max(0.0f, (STRENGTH() - 1.0f + StrengthBonus.AddOn) * (100.0f + StrengthBonus.Percent) / 100.0f);
    return (fromStrength * BoostCoefOf(BoostPropertySTR) + G::DefaultDMGHeroBase) * G::DefaultDMGHeroCoef;
}

float PlayerStats_BM::EquipmentDamage() const { return GetEquipmentSTRBonus() + G::EquipmentTotalDamageBase; }

float PlayerStats_BM::GetEquipmentStatPoints(STATS_TYPE statType) const {
    // Items are read from Character_BM alone, not from the Character pointer that HeroSlot
    // prefers; without it all equipment points are 0.
    const ::Character_BM* hero = Character_BM;
    if (!hero) return 0.0f;
    return EquipmentPointsToStat(hero->EquippedArmor(), statType) + EquipmentPointsToStat(hero->EquippedHelmet(), statType) +
           EquipmentPointsToStat(hero->EquippedShield(), statType) + EquipmentPointsToStat(hero->EquippedWeapon(), statType) +
           EquipmentPointsToStat(hero->EquippedArrow(), statType);
}

float PlayerStats_BM::EquipmentPointsToStat(const EquipmentDefinition_BM* equipment, STATS_TYPE statType) {
    if (!equipment || equipment->PrimaryStat != statType) return 0.0f;
    return static_cast<float>(equipment->PointsToStat());
}

float PlayerStats_BM::GetEquipmentCONBonus() const { return GetEquipmentStatPoints(STATS_TYPE::CONSTITUTION); }

float PlayerStats_BM::GetEquipmentMaxHPBonus() const {
    return GetEquipmentStatPoints(STATS_TYPE::MAXHP) * G::EquipmentMaxHPBonus;
}

float PlayerStats_BM::GetEquipmentDefence() const { return GetEquipmentStatPoints(STATS_TYPE::DEFENCE); }

float PlayerStats_BM::GetEquipmentSTRBonus() const {
    // The add-on counts even when no item gives strength. With 20 points, AddOn 10 and Percent 50
    // the result is 45.
    return std::max(0.0f, (GetEquipmentStatPoints(STATS_TYPE::STRENGTH) + WeaponsDamageBonus.AddOn) *
                              (100.0f + WeaponsDamageBonus.Percent) / 100.0f);
}

// Adds the new subpoints to the stored ones and pays for rises one at a time until the next is too
// dear. The remainder goes to newSubpoints and the number of rises to addedToStat, in a preview as
// well as in a real change.
void PlayerStats_BM::AddSubpointsToStat(STATS_TYPE statType, int addedSubpoints, int& newSubpoints, int& addedToStat,
                                        bool applyChangesToStats) {
    // Set before the early return, so the caller gets a defined count when nothing can be
    // converted.
    addedToStat = 0;
    GameStats* stats = Globals::GameStats;
    const Calculations* calculations = Globals::Config_basic ? Globals::Config_basic->Calculations : nullptr;
    std::vector<int>* attribute = nullptr;
    std::vector<int>* subpoints = nullptr;
    if (stats) {
        switch (statType) {
            case STATS_TYPE::CONSTITUTION:
                attribute = &stats->PlayersCONSTITUTION;
                subpoints = &stats->SubpointsCONSTITUTION;
                break;
            case STATS_TYPE::STRENGTH:
                attribute = &stats->PlayersSTRENGTH;
                subpoints = &stats->SubpointsSTRENGTH;
                break;
            case STATS_TYPE::LEVEL:
                attribute = &stats->PlayersLevels;
                subpoints = &stats->SubpointsLEVEL;
                break;
            // Both pointers stay null for the other stat types, which makes inRange false below.
            default: break;
        }
    }
    const int slot = HeroSlot();
    // The two arrays are checked separately because their lengths may differ. Testing attribute
    // first also covers subpoints, as the switch sets them together.
    const bool inRange = attribute && slot >= 0 && static_cast<std::size_t>(slot) < attribute->size() &&
                         static_cast<std::size_t>(slot) < subpoints->size();
    if (!inRange || !calculations) {
        // No conversion is possible, so the added subpoints are handed back as they came, without
        // the stored ones, and nothing is saved.
        newSubpoints = addedSubpoints;
        return;
    }
    const auto at = static_cast<std::size_t>(slot);
    // The default case stands for LEVEL here, since the remaining types have already returned.
    auto required = [&](float value) {
        switch (statType) {
            case STATS_TYPE::CONSTITUTION: return calculations->SubpointsRequiredConstitution(value);
            case STATS_TYPE::STRENGTH: return calculations->SubpointsRequiredStrength(value);
            default: return calculations->SubpointsRequiredLevel(value);
        }
    };
    const float current = statType == STATS_TYPE::CONSTITUTION ? CONSTITUTION()
                          : statType == STATS_TYPE::STRENGTH   ? STRENGTH()
                                                               : LEVEL();
    // For example, 30 stored and 100 added make 130; with requirements of 50, 60 and 70 for
    // successive rises, two are paid for, 20 subpoints remain and addedToStat is 2.
    newSubpoints = (*subpoints)[at] + addedSubpoints;
    // A requirement below 1 would never use the subpoints up; it takes one per rise.
    int need = std::max(1, required(current));
    // The reached value is counted apart from the array, which a preview leaves unchanged;
    // otherwise each previewed rise would cost the same as the first.
    float next = current + 1.0f;
    while (newSubpoints >= need) {
        newSubpoints -= need;
        if (applyChangesToStats) ++(*attribute)[at];
        need = std::max(1, required(next));
        ++addedToStat;
        next += 1.0f;
    }
    // A preview ends here, with the record untouched and nothing saved.
    if (!applyChangesToStats) return;
    (*subpoints)[at] = newSubpoints;
    // The save calls take the 1-based hero index, not the array slot.
    const int index = slot + 1;
    switch (statType) {
        case STATS_TYPE::CONSTITUTION:
            stats->SaveSubpointsCONSTITUTIONEntry(index, false);
            // The subpoints are saved on every applied call, the attribute only if it rose.
            if (addedToStat >= 1) stats->SavePlayersCONSTITUTIONEntry(index, false);
            break;
        case STATS_TYPE::STRENGTH:
            stats->SaveSubpointsSTRENGTHEntry(index, false);
            if (addedToStat >= 1) stats->SavePlayersSTRENGTHEntry(index, false);
            break;
        default:
            stats->SaveSubpointsLEVELEntry(index, false);
            if (addedToStat >= 1) stats->SavePlayersLevelEntry(index, false);
            break;
    }
    // Called once, after both entries have been handed over.
    LoadSaveTools::SavePrefs();
}

namespace {

// The member pointer selects which event of the character config to raise. A missing unit,
// definition, config or event skips only the event; the effect and the sound do not depend on
// them.
void RaiseFeedback(Character_BM* unit, CharacterEvent* CharacterConfig_BM::*channel, engine::ParticleEffect* effect,
                   engine::AudioClip* sound) {
    const CharacterDefinition_BM* definition = unit ? unit->ActualDefinition() : nullptr;
    const CharacterConfig_BM* config = definition ? definition->CharacterConfig : nullptr;
    if (config && config->*channel) (config->*channel)->Raise(unit);
    if (effect) effect->Play();
    Globals::PlaySound(sound);
}

}  // namespace

// AddSubpointsToStat does not call the feedback methods, so whoever applies a rise has to trigger
// them.
void PlayerStats_BM::IncreasedConstitution() {
    RaiseFeedback(Character_BM, &CharacterConfig_BM::IncreaseConstitutionEvent, ConstitutionPS, CONRaiseSound);
}

void PlayerStats_BM::IncreasedStrength() {
    RaiseFeedback(Character_BM, &CharacterConfig_BM::IncreaseStrengthEvent, StrengthPS, STRRaiseSound);
}

void PlayerStats_BM::IncreasedDexterity() {
    RaiseFeedback(Character_BM, &CharacterConfig_BM::IncreaseDexterityEvent, DexterityPS, nullptr);
}
