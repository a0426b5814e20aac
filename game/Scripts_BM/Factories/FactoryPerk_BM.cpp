/*
 * Translates the number of levels bought, kept in the progress record, into the level entries and
 * text affixes that the panel and the factory's stats use. The lookups of bought levels go through
 * BoughtLevel, which treats a missing record or slot as nothing bought. PerkLevelInfo then picks
 * the current and next entries from the perk's own level list.
 */
#include "Scripts_BM/Factories/FactoryPerk_BM.h"

#include <algorithm>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/Factory_BM.h"

namespace {
// Factory and perk indexes are 1-based while the record is 0-based: factory 2 and perk 3 read
// FactoryPerks[1][2]. Indexes below 1 are turned away before the subtraction, which would
// otherwise go negative and wrap in the unsigned conversion.
int BoughtLevel(const Factory_BM* factory, int perkIndex) {
    const GameStats* stats = Globals::GameStats;
    if (!factory || !stats || factory->Index < 1 || perkIndex < 1) return 0;
    const auto slot = static_cast<std::size_t>(factory->Index - 1);
    if (slot >= stats->FactoryPerks.size()) return 0;
    const std::vector<int>& levels = stats->FactoryPerks[slot];
    const auto element = static_cast<std::size_t>(perkIndex - 1);
    return element < levels.size() ? levels[element] : 0;
}
}  // namespace

int FactoryPerk_BM::LevelBought(const Factory_BM* factory) const { return BoughtLevel(factory, Index); }

// With three levels in the list, a stored level 0 gives no current value and element 0 as next.
// Level 2 gives element 1 as current and element 2 as next, and level 3 gives element 2 as current
// and sets maxxed.
void FactoryPerk_BM::PerkLevelInfo(const Factory_BM* factory, FactoryPerkLevel& current, FactoryPerkLevel& next,
                                   int& level, bool& maxxed) const {
    level = LevelBought(factory);
    maxxed = false;
    current.Value = 0;
    next.Value = 0;
    const int count = static_cast<int>(FactoryPerkLevels.size());
    if (level > 0 && level <= count) {
        const FactoryPerkLevel& bought = FactoryPerkLevels[static_cast<std::size_t>(level - 1)];
        current.Value = bought.Value;
        current.ValueDescription = bought.ValueDescription;
        current.ConcernsValuable = bought.ConcernsValuable;
    }
    if (level >= 0 && level < count) {
        const FactoryPerkLevel& coming = FactoryPerkLevels[static_cast<std::size_t>(level)];
        next.Value = coming.Value;
        next.ValueDescription = coming.ValueDescription;
        // Price and payment are copied for the coming level alone; the current one is already paid
        // for.
        next.Price = coming.Price;
        next.RequiredValuable = coming.RequiredValuable;
        next.ConcernsValuable = coming.ConcernsValuable;
    } else {
        maxxed = true;
    }
}

// Each case sets both strings, clearing the unused ones, because the caller may pass strings still
// holding another perk's affixes.
void FactoryPerk_BM::PerkPrefixes(std::string& prefix, std::string& postfix) const {
    switch (PerkType) {
        case FACTORY_PERK_TYPE::TIME_REDUCTION:
        case FACTORY_PERK_TYPE::ECOLOGY_BAGS:
        case FACTORY_PERK_TYPE::ECOLOGY_CUPS:
        case FACTORY_PERK_TYPE::ECOLOGY_BOTTLES:
            prefix = "+";
            postfix = "%";
            return;
        case FACTORY_PERK_TYPE::PRODUCTION_CAPACITY:
        case FACTORY_PERK_TYPE::STORAGE_CAPACITY:
            prefix = "+";
            postfix.clear();
            return;
        case FACTORY_PERK_TYPE::CHRONO_EFFICIENCY:
            prefix = "+";
            postfix = LocalizationManager::Localize("Minutes_lower");
            return;
        case FACTORY_PERK_TYPE::AUTO_CLAIM:
            prefix.clear();
            postfix.clear();
            return;
    }
}

// With two levels bought, level indexes 0 and 1 are valid and 2 is not.
bool FactoryPerk_BM::IsValid(const Factory_BM* factory, int perkIndex, int perkLevelIndex) {
    return perkLevelIndex < BoughtLevel(factory, perkIndex);
}

int FactoryPerk_BM::FindPerkIndexForFactory(const Factory_BM* factory) const {
    if (!factory) return -1;
    const auto& perks = factory->FactoryPerks;
    // Perks are matched by Index and not by address, and null entries in the list are skipped.
    const auto it = std::find_if(perks.begin(), perks.end(),
                                 [this](const FactoryPerk_BM* perk) { return perk && perk->Index == Index; });
    return it == perks.end() ? -1 : static_cast<int>(it - perks.begin());
}
