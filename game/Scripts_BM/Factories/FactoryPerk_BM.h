#pragma once
// A factory perk: a catalogue item with levels the player buys one by one, each paid in a
// valuable. Its `Index` addresses the levels bought in every factory's perk array of the
// progress record (element Index - 1 of FactoryPerks for that factory).

#include <string>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"

class Factory_BM;
class Valuable;

enum class FACTORY_PERK_TYPE {
    TIME_REDUCTION = 0,       // percent off every production time
    PRODUCTION_CAPACITY = 1,  // units more that may be queued
    STORAGE_CAPACITY = 2,     // units more that storage holds
    CHRONO_EFFICIENCY = 3,    // minutes more that a chrono crystal takes off
    AUTO_CLAIM = 4,           // finished goods are credited at once
    ECOLOGY_BAGS = 5,         // the levels open plastic kinds to the factory
    ECOLOGY_CUPS = 6,
    ECOLOGY_BOTTLES = 7,
};

class FactoryPerk_BM : public IndexedItem {
public:
    struct FactoryPerkLevel {
        int Value = 0;                  // percent, units or minutes, by the perk's type
        std::string ValueDescription;   // a text key shown instead of the number when set
        ::Valuable* RequiredValuable = nullptr;  // what this level is paid in
        int Price = 10;
        ::Valuable* ConcernsValuable = nullptr;
        RESOURCE_TYPE_BM ConcernsGroup = RESOURCE_TYPE_BM::PLA_BAG;  // ecology perks: the kind opened
    };

    FACTORY_PERK_TYPE PerkType = FACTORY_PERK_TYPE::TIME_REDUCTION;
    std::string DefaultValueDescription;  // text key shown while the perk is not bought
    std::vector<FactoryPerkLevel> FactoryPerkLevels;  // level n is element n - 1

    // The levels of this perk bought in the factory (0 without a record or a slot).
    int LevelBought(const Factory_BM* factory) const;
    // The bought level (current) and the one to buy next. `current` keeps Value 0 while
    // nothing is bought or when the stored level lies beyond the levels (then maxxed too);
    // `next` is filled only below the last level, else `maxxed` is set.
    void PerkLevelInfo(const Factory_BM* factory, FactoryPerkLevel& current, FactoryPerkLevel& next, int& level,
                       bool& maxxed) const;
    // The affixes of the value text.
    void PerkPrefixes(std::string& prefix, std::string& postfix) const;
    // Whether level `perkLevelIndex` (0-based) of the perk with Index `perkIndex` is bought
    // in the factory.
    static bool IsValid(const Factory_BM* factory, int perkIndex, int perkLevelIndex);
    // The place of this perk in the factory's own perk list, -1 when it does not offer it.
    int FindPerkIndexForFactory(const Factory_BM* factory) const;
};
