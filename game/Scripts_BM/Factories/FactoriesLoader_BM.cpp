/*
 * Turns the factory JSON into perk and collection assets in the registry and into a list of
 * factory definitions. Perks are read first, because factories refer to them by name. Valuables
 * and catalogue items are only looked up, so they must be registered before loading. A content
 * fault is noted in the report and reading goes on with a fallback or without the faulty
 * reference, so one run can list many faults. The caller has to check the report, since
 * definitions with faults are still handed out.
 */
#include "Scripts_BM/Factories/FactoriesLoader_BM.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

namespace {
using json = nlohmann::json;

// The keys are the exact, case-sensitive spellings the file may use for "PerkType"; a new perk
// type needs a line here before content can name it.
const std::map<std::string, FACTORY_PERK_TYPE, std::less<>> kPerkTypes = {
    {"TIME_REDUCTION", FACTORY_PERK_TYPE::TIME_REDUCTION},
    {"PRODUCTION_CAPACITY", FACTORY_PERK_TYPE::PRODUCTION_CAPACITY},
    {"STORAGE_CAPACITY", FACTORY_PERK_TYPE::STORAGE_CAPACITY},
    {"CHRONO_EFFICIENCY", FACTORY_PERK_TYPE::CHRONO_EFFICIENCY},
    {"AUTO_CLAIM", FACTORY_PERK_TYPE::AUTO_CLAIM},
    {"ECOLOGY_BAGS", FACTORY_PERK_TYPE::ECOLOGY_BAGS},
    {"ECOLOGY_CUPS", FACTORY_PERK_TYPE::ECOLOGY_CUPS},
    {"ECOLOGY_BOTTLES", FACTORY_PERK_TYPE::ECOLOGY_BOTTLES},
};

// Reads an optional key of the expected kind; a present key of another kind is a fault.
template <class T>
T Get(const json& object, const char* key, T fallback, const std::string& where, ContentReport& report) {
    // A missing key gives the fallback silently, and find also reports "not found" on a value that
    // is no object, so such an entry reads as one with no keys.
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    try {
        return it->template get<T>();
    } catch (const json::exception&) {
        report.faults.push_back(where + ": \"" + key + "\" has the wrong type");
        return fallback;
    }
}

// An unknown name is reported here, so callers only have to leave out the value when the result is
// empty.
std::optional<RESOURCE_TYPE_BM> Kind(const std::string& name, const std::string& where, ContentReport& report) {
    const auto kind = ResourceTypeFromString(name);
    if (!kind) report.faults.push_back(where + ": \"" + name + "\" is no resource type");
    return kind;
}

void LoadPerks(const json& perks, const std::string& label, Config_factories_BM& config,
               std::map<std::string, FactoryPerk_BM*, std::less<>>& byName, ContentReport& report) {
    auto& registry = engine::AssetRegistry::Instance();
    // An existing collection is reused and emptied, so loading again does not list the perks twice
    // and pointers to the collection stay good.
    if (!config.PerksCollection) config.PerksCollection = registry.Create<IndexedItemCollection>("PerksCollection");
    config.PerksCollection->Collection.clear();
    std::set<int> indices;
    for (std::size_t i = 0; i < perks.size(); ++i) {
        const json& entry = perks[i];
        // An entry that is no object takes the same path as one without a name: it is reported by
        // its position, for example "perk #3", and skipped.
        const std::string name = entry.is_object() ? Get<std::string>(entry, "Name", "", label, report) : "";
        const std::string where = label + ": perk " + (name.empty() ? "#" + std::to_string(i + 1) : name);
        if (name.empty()) {
            report.faults.push_back(where + " needs a \"Name\"");
            continue;
        }
        auto* perk = registry.Create<FactoryPerk_BM>(name);
        perk->Index = Get<int>(entry, "Index", 0, where, report);
        // The range test comes first, so an index below 1 is not recorded. With indices 1, 2, 2
        // the third insert fails and that perk is reported, yet it stays in the collection.
        if (perk->Index < 1 || !indices.insert(perk->Index).second)
            report.faults.push_back(where + ": \"Index\" must be unique and at least 1");
        const std::string type = Get<std::string>(entry, "PerkType", "", where, report);
        if (const auto it = kPerkTypes.find(type); it != kPerkTypes.end())
            perk->PerkType = it->second;
        else
            report.faults.push_back(where + ": \"PerkType\" \"" + type + "\" is no perk type");
        // The enhancements window shows every perk by its picture.
        perk->IconName = Get<std::string>(entry, "Icon", "", where, report);
        if (perk->IconName.empty())
            report.faults.push_back(where + " needs an \"Icon\"");
        else
            perk->KeepIcon("sprites/perks/" + perk->IconName + ".svg");
        perk->LocalisedKey = Get<std::string>(entry, "LocalisedKey", "", where, report);
        perk->LocalisedDesc = Get<std::string>(entry, "LocalisedDesc", "", where, report);
        perk->DefaultValueDescription = Get<std::string>(entry, "DefaultValueDescription", "", where, report);
        const json levels = Get<json>(entry, "Levels", json::array(), where, report);
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const std::string at = where + " level " + std::to_string(l + 1);
            FactoryPerk_BM::FactoryPerkLevel level;
            level.Value = Get<int>(levels[l], "Value", 0, at, report);
            level.ValueDescription = Get<std::string>(levels[l], "ValueDescription", "", at, report);
            level.Price = Get<int>(levels[l], "Price", 10, at, report);
            const std::string paidIn = Get<std::string>(levels[l], "RequiredValuable", "", at, report);
            // Looked up among the registered assets by name; an unknown valuable leaves a null
            // pointer in the level beside the fault.
            level.RequiredValuable = registry.Find<Valuable>(paidIn);
            if (!level.RequiredValuable)
                report.faults.push_back(at + ": \"RequiredValuable\" \"" + paidIn + "\" is no valuable");
            if (level.Price < 0) report.faults.push_back(at + ": \"Price\" must not be negative");
            // The key is optional. It is tested first because Kind would report an absent one as
            // an unknown resource type; without it the level keeps its default group.
            if (levels[l].contains("ConcernsGroup"))
                if (const auto kind = Kind(Get<std::string>(levels[l], "ConcernsGroup", "", at, report), at, report))
                    level.ConcernsGroup = *kind;
            perk->FactoryPerkLevels.push_back(level);
        }
        if (perk->FactoryPerkLevels.empty()) report.faults.push_back(where + " has no \"Levels\"");
        config.PerksCollection->Collection.push_back(perk);
        // Factories find their perks through this map. If two perks share a name, the later one
        // takes the entry while both remain in the collection.
        byName[name] = perk;
    }
}
}  // namespace

std::filesystem::path FactoriesLoader_BM::DefaultPath() {
    // The source directory is fixed when the program is built, so this path points into the source
    // tree and not beside the executable.
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "factories" / "factories.json";
}

ContentReport FactoriesLoader_BM::LoadFile(const std::filesystem::path& path, Config_factories_BM& config,
                                           std::vector<FactoryDefinition_BM>& factories) {
    ContentReport report;
    const std::optional<std::string> text = ReadContentFile(path, report);
    // An unreadable file ends here, before LoadText clears anything, so the config and the
    // factories keep what they held.
    if (!text) return report;
    return LoadText(*text, path.string(), config, factories);
}

ContentReport FactoriesLoader_BM::LoadText(const std::string& text, const std::string& label,
                                           Config_factories_BM& config, std::vector<FactoryDefinition_BM>& factories) {
    ContentReport report;
    factories.clear();
    // Parsing without exceptions returns a discarded value for malformed text. That is no object
    // either, so the one test below covers broken JSON and a wrong top-level kind.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        report.faults.push_back(label + ": cannot be read as a JSON object");
        return report;
    }
    std::map<std::string, FactoryPerk_BM*, std::less<>> perks;
    LoadPerks(Get<json>(root, "Perks", json::array(), label, report), label, config, perks, report);

    auto& registry = engine::AssetRegistry::Instance();
    const json list = Get<json>(root, "Factories", json::array(), label, report);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        FactoryDefinition_BM factory;
        factory.Name = Get<std::string>(entry, "Name", "Factory" + std::to_string(i + 1), label, report);
        const std::string where = label + ": factory " + factory.Name;
        factory.Index = Get<int>(entry, "Index", 0, where, report);
        // The position in the list decides: the second entry must carry Index 2. A missing index
        // reads as 0 and is therefore reported too.
        if (factory.Index != static_cast<int>(i) + 1)
            report.faults.push_back(where + ": factories are listed by \"Index\" 1, 2, 3 in that order");
        factory.LocalisedKey = Get<std::string>(entry, "LocalisedKey", "", where, report);
        factory.ProductionCapacityDefault = Get<int>(entry, "ProductionCapacity", 2, where, report);
        factory.StorageCapacityDefault = Get<int>(entry, "StorageCapacity", 2, where, report);
        if (factory.ProductionCapacityDefault < 1 || factory.StorageCapacityDefault < 1)
            report.faults.push_back(where + ": capacities must be at least 1");
        for (const json& efficiency : Get<json>(entry, "PlasticEfficiencies", json::array(), where, report)) {
            const auto kind = Kind(Get<std::string>(efficiency, "ResourceType", "", where, report), where, report);
            // An entry without "Valid" is still listed, as not valid; only an unknown resource
            // type drops it.
            if (kind)
                factory.PlasticEfficiencies.push_back({*kind, Get<bool>(efficiency, "Valid", false, where, report)});
        }
        for (const json& perkName : Get<json>(entry, "Perks", json::array(), where, report)) {
            // A value that is no string becomes an empty name, which cannot match because
            // LoadPerks skips nameless perks.
            const std::string name = perkName.is_string() ? perkName.get<std::string>() : "";
            const auto it = perks.find(name);
            if (it == perks.end())
                report.faults.push_back(where + ": perk \"" + name + "\" is not in \"Perks\"");
            else
                factory.Perks.push_back(it->second);
        }
        const json collections = Get<json>(entry, "Collections", json::array(), where, report);
        for (std::size_t c = 0; c < collections.size(); ++c) {
            // The asset name joins factory name and position, such as "Factory1Collection2", so
            // factories that share a name would also share collection names.
            auto* collection =
                registry.Create<IndexedItemCollection>(factory.Name + "Collection" + std::to_string(c + 1));
            // The index comes from the position in the file, counted from 1, and is not read from
            // the content.
            collection->Index = static_cast<int>(c) + 1;
            for (const json& itemName : collections[c]) {
                const std::string name = itemName.is_string() ? itemName.get<std::string>() : "";
                IndexedItem* item = registry.Find<IndexedItem>(name);
                // An unknown item is left out and the rest close up: of three names with the
                // second unknown, the collection holds the first and third as its two entries.
                if (!item)
                    report.faults.push_back(where + " collection " + std::to_string(c + 1) + ": \"" + name +
                                            "\" is no catalogue item");
                else
                    collection->Collection.push_back(item);
            }
            factory.Collections.push_back(collection);
        }
        factories.push_back(std::move(factory));
    }
    // Entries are counted whether or not they had faults, so this reports only a list that is too
    // short or too long.
    if (factories.size() != 3) report.faults.push_back(label + ": the game has three factories");
    for (const std::string& fault : report.faults) engine::Log::Error("factories: " + fault);
    return report;
}
