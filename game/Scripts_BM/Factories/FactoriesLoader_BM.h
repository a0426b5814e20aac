#pragma once
// Reads the factories' content (assets/factories/factories.json): the perk catalogue and,
// for each of the three factories, its name, default capacities, the plastic kinds it takes
// (and which it accepts from the start), the perks it offers and the collections it makes.
// The perks become catalogue items in the registry; the factories are kept as definitions
// for the main scene's builder, which makes the components.

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts_BM/Factories/FactoryPlasticEfficiency.h"

class IndexedItemCollection;
class FactoryPerk_BM;
class Config_factories_BM;

struct FactoryDefinition_BM {
    int Index = 1;
    std::string Name;
    std::string LocalisedKey;
    int ProductionCapacityDefault = 2;
    int StorageCapacityDefault = 2;
    std::vector<FactoryPlasticEfficiency> PlasticEfficiencies;
    std::vector<FactoryPerk_BM*> Perks;
    std::vector<IndexedItemCollection*> Collections;
};

class FactoriesLoader_BM {
public:
    FactoriesLoader_BM() = delete;
    static std::filesystem::path DefaultPath();
    // Reads the file into `factories` and the perk collection of `config`; every fault names
    // the entry. Items are found by name among the registry's catalogue items, so this runs
    // after the catalogue and the equipment are loaded.
    static ContentReport LoadFile(const std::filesystem::path& path, Config_factories_BM& config,
                                  std::vector<FactoryDefinition_BM>& factories);
    static ContentReport LoadText(const std::string& text, const std::string& label, Config_factories_BM& config,
                                  std::vector<FactoryDefinition_BM>& factories);
};
