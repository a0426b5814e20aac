/*
 * Reads the catalogue in two phases: first all files are turned into assets and checked, then, if
 * no fault was found, the configuration's collections are filled. LoadFolder and LoadTexts differ
 * only in the source function they hand to Load, which does the work for both. The loaders of
 * single kinds return lists of assets with labels, and the later checks compare those lists with
 * each other. Faults are gathered in one shared report rather than stopping at the first, so one
 * run shows as many as possible. References between entries are resolved after the last file and
 * before the checks that follow them.
 */
#include "Scripts_BM/SharedAssets/CatalogueLoader_BM.h"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostCardRarityDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

namespace {
// These names serve both as the keys given to the source and as the prefix of faults that concern
// a whole file.
constexpr std::string_view kCurrencies = "currencies.json";
constexpr std::string_view kResources = "resources.json";
constexpr std::string_view kProducts = "products.json";
constexpr std::string_view kPotions = "potions.json";
constexpr std::string_view kBoostProperties = "boostproperties.json";
constexpr std::string_view kBoostCards = "boostcards.json";
constexpr std::string_view kBoostRarities = "boostrarities.json";
constexpr std::string_view kBlueprints = "blueprints.json";
constexpr std::string_view kArtefacts = "artefacts.json";

// The text of one file, or nothing (the source has reported why in the report).
using Source = std::function<std::optional<std::string>(std::string_view file, ContentReport& report)>;

// Keeps an entry's label beside its asset, so that checks made after the file has been read can
// still say which entry is at fault.
template <class T> struct Loaded {
    T* asset;
    std::string label;
};

// Creates one asset per entry of `file` and lets it read its keys. A file must be a
// non-empty array: every kind is drawn from somewhere.
template <class T>
std::vector<Loaded<T>> LoadFile(ContentLoader& loader, const Source& source, std::string_view file,
                                const std::function<void(T&, ContentEntry&)>& read) {
    std::vector<Loaded<T>> loaded;
    ContentReport& report = loader.Report();
    const std::optional<std::string> text = source(file, report);
    // A file that cannot be had or parsed gives an empty list. Load goes on with the other files
    // and skips the checks that would only repeat this fault.
    if (!text) return loaded;
    nlohmann::json json;
    if (!loader.Parse(file, *text, json)) return loaded;
    loader.ForEachEntry(file, json, [&](ContentEntry& entry, const std::string& name) {
        // The asset is created before its keys are read and is not removed when they prove faulty;
        // a refused catalogue therefore still leaves its assets in the registry.
        T* asset = engine::AssetRegistry::Instance().Create<T>(name);
        if (!name.empty()) loader.AddNamed(asset, entry);
        read(*asset, entry);
        // Has to follow read: before it, the keys that read is about to take would count as unread
        // too.
        entry.ReportUnreadKeys();
        loaded.push_back({asset, entry.Label()});
    });
    return loaded;
}

// Every item is shown with its icon, so an item without a picture is refused.
void ResolveIcon(IndexedItem& item, ContentEntry& entry, const std::filesystem::path& iconsFolder) {
    // IconName must have been read by now. The two messages tell an absent key from one that is
    // there but gives no name.
    if (item.IconName.empty()) {
        if (!entry.Has("Icon"))
            entry.Fault("\"Icon\" is missing");
        else
            entry.Fault("\"Icon\" names no picture");
        return;
    }
    // Comes before the file check because the fault below takes the path from item.Icon.
    item.KeepIcon(CatalogueLoader_BM::IconPath(item.IconName));
    if (iconsFolder.empty()) return;
    // With an error_code the test does not throw: a folder that cannot be examined gives false and
    // ends as an ordinary fault.
    std::error_code error;
    if (!std::filesystem::is_regular_file(iconsFolder / (item.IconName + ".svg"), error))
        entry.Fault("icon " + item.Icon->path + " does not exist");
}

template <class T>
std::vector<Loaded<T>> LoadItems(ContentLoader& loader, const Source& source, std::string_view file,
                                 const std::filesystem::path& iconsFolder) {
    // LoadContent goes first, since ResolveIcon works on the IconName it leaves in the item.
    // Capturing by reference is enough, as LoadFile runs this only before it returns.
    return LoadFile<T>(loader, source, file, [&loader, &iconsFolder](T& item, ContentEntry& entry) {
        item.LoadContent(entry, loader);
        ResolveIcon(item, entry, iconsFolder);
    });
}

// Within a kind every Index is unique (the Index is where the item's progress is stored).
template <class T> void CheckIndices(ContentReport& report, const std::vector<Loaded<T>>& items) {
    // Maps an Index to the label of its first user. The pointers lead into `items`, which outlives
    // the map and is not changed here.
    std::map<int, const std::string*> seen;
    for (const auto& [item, label] : items) {
        // try_emplace keeps the first entry: if three items have Index 4, the second and the third
        // are both reported as clashing with the first.
        auto [it, added] = seen.try_emplace(item->Index, &label);
        if (!added)
            report.faults.push_back(label + ": \"Index\" " + std::to_string(item->Index) + " is already used by " +
                                    *it->second);
    }
}

void ReadBoostProperty(BoostPropertyDefinition& property, ContentEntry& entry) {
    // An unknown name is a fault and leaves Property as it was; an empty one adds no further fault
    // here.
    const std::string name = entry.RequiredString("Property");
    if (auto value = BoostCardPropertyFromString(name))
        property.Property = *value;
    else if (!name.empty())
        entry.Fault("\"Property\" " + name + " is not a boost-card property");
    property.LocalizationKey = entry.String("LocalizationKey");
}

void ReadBoostRarity(BoostCardRarityDefinition& rarity, ContentEntry& entry) {
    const std::string name = entry.RequiredString("Rarity");
    if (auto value = BoostCardRarityFromString(name))
        rarity.Rarity = *value;
    else if (!name.empty())
        entry.Fault("\"Rarity\" " + name + " is not a boost-card rarity");
    rarity.LocalizationKey = entry.String("LocalizationKey");
    rarity.BonusPerlevelPercent = entry.Float("BonusPerlevelPercent", rarity.BonusPerlevelPercent);
    rarity.SummonLevelWeight = entry.Floats("SummonLevelWeight");
    // Written as a negated comparison so that NaN fails as well. One fault per rarity is enough,
    // hence the break.
    for (float weight : rarity.SummonLevelWeight)
        if (!(weight >= 0.0f)) {
            entry.Fault("\"SummonLevelWeight\" must hold numbers of 0 or more");
            break;
        }
    // Only a list that is too short is refused; weights beyond the last summoning level do no harm
    // to this check.
    const auto levels = static_cast<std::size_t>(Globals::MaxSummoningLevel);
    if (rarity.SummonLevelWeight.size() < levels)
        entry.Fault("\"SummonLevelWeight\" needs one weight per summoning level, " + std::to_string(levels) +
                    " in all");
}

// A summon picks a rarity by the weights of its level, then one of the rarity's cards; the
// first ten-card summon guarantees the third rarity. So every rarity needs cards, there are
// at least three, and at every level some rarity can be drawn.
void CheckBoostRarities(ContentReport& report, const std::vector<Loaded<BoostCardRarityDefinition>>& rarities,
                        const std::vector<Loaded<NPIItem>>& cards) {
    // Reads the resolved reference, so this function may run only after ResolveReferences.
    for (const auto& [card, label] : cards)
        if (!card->Rarity) report.faults.push_back(label + ": \"Rarity\" is missing");
    if (rarities.size() < 3)
        report.faults.push_back(std::string(kBoostRarities) +
                                ": needs at least three rarities (the first ten-card summon guarantees the third)");
    // The rarity value must be unique as well: as in CheckIndices, each later duplicate is
    // reported against the first.
    std::map<BOOST_CARD_RARITY, const std::string*> seen;
    for (const auto& [rarity, label] : rarities) {
        auto [it, added] = seen.try_emplace(rarity->Rarity, &label);
        if (!added)
            report.faults.push_back(label + ": \"Rarity\" " + std::string(ToString(rarity->Rarity)) +
                                    " is already defined by " + *it->second);
        // The card list is derived from the cards' own references, in the order of the cards file.
        // Clearing it first keeps a card from being listed twice.
        rarity->Cards.clear();
        for (const auto& card : cards)
            if (card.asset->Rarity == rarity) rarity->Cards.push_back(card.asset);
        if (rarity->Cards.empty()) report.faults.push_back(label + ": no boost card has this rarity");
    }
    // Without rarities every sum below would be 0 and blame the weights for what is a missing
    // file.
    if (rarities.empty()) return;
    // Levels count from 1 and the last one is included. Three rarities weighing 0, 0 and 5 at a
    // level pass with a total of 5; 0, 0 and 0 are a fault, and only the first such level is
    // reported.
    for (int level = 1; level <= Globals::MaxSummoningLevel; ++level) {
        float total = 0.0f;
        for (const auto& rarity : rarities) total += rarity.asset->WeightAt(level);
        if (total <= 0.0f) {
            report.faults.push_back(std::string(kBoostRarities) + ": every rarity weighs 0 at summoning level " +
                                    std::to_string(level));
            break;
        }
    }
}

// Drops the labels and turns the pointers into their base type, keeping the file's order; for
// currencies that order is what the check of the first three relies on.
template <class T> std::vector<IndexedItem*> Items(const std::vector<Loaded<T>>& loaded) {
    std::vector<IndexedItem*> items;
    items.reserve(loaded.size());
    for (const auto& entry : loaded) items.push_back(entry.asset);
    return items;
}

// The collection under `slot`, made when the configuration has none yet, holding `items`.
void Fill(IndexedItemCollection*& slot, const char* name, std::vector<IndexedItem*> items) {
    // An existing collection object is kept, so pointers to it held elsewhere remain valid and see
    // the new items.
    if (!slot) slot = engine::AssetRegistry::Instance().Create<IndexedItemCollection>(name);
    // The old contents are replaced, not extended, so loading again does not double the items.
    slot->Collection = std::move(items);
}

// Unlike Fill this leaves the contents of an existing list alone and only makes sure that there is
// an object to fill later.
void EnsureSubList(IndexedItemCollection*& slot, const char* name) {
    if (!slot) slot = engine::AssetRegistry::Instance().Create<IndexedItemCollection>(name);
}

ContentReport Load(const Source& source, Config_collections& collections, Config_basic* basic,
                   const std::filesystem::path& icons) {
    // Declared before the loader, which is built on it; the sources, the entries and the checks
    // below add to this same report.
    ContentReport report;
    ContentLoader loader(report);
    const auto currencies = LoadItems<Currency>(loader, source, kCurrencies, icons);
    const auto resources = LoadItems<ResourceValuable_BM>(loader, source, kResources, icons);
    const auto products = LoadItems<ProductValuable_BM>(loader, source, kProducts, icons);
    const auto potions = LoadItems<PotionValuable_BM>(loader, source, kPotions, icons);
    const auto properties = LoadFile<BoostPropertyDefinition>(loader, source, kBoostProperties, ReadBoostProperty);
    const auto rarities = LoadFile<BoostCardRarityDefinition>(loader, source, kBoostRarities, ReadBoostRarity);
    const auto cards = LoadItems<NPIItem>(loader, source, kBoostCards, icons);
    const auto blueprints = LoadItems<Blueprint>(loader, source, kBlueprints, icons);
    const auto artefacts = LoadItems<Artefact>(loader, source, kArtefacts, icons);
    // Waits until every file is read, so an entry may name one from a later file. The checks below
    // come after it because a card's Rarity is such a reference.
    loader.ResolveReferences();

    // Each kind is checked by itself: a resource and a product may share an Index, two resources
    // may not.
    CheckIndices(report, currencies);
    CheckIndices(report, resources);
    CheckIndices(report, products);
    CheckIndices(report, potions);
    CheckIndices(report, cards);
    // A missing or empty file has been reported already.
    if (!rarities.empty() && !cards.empty()) CheckBoostRarities(report, rarities, cards);
    CheckIndices(report, blueprints);
    CheckIndices(report, artefacts);

    // The game takes gold, gems and plasticium as the first three currencies.
    if (!currencies.empty()) {
        // Too few currencies does not end the check; those present are still compared with the
        // Index their position demands.
        if (currencies.size() < 3)
            report.faults.push_back(std::string(kCurrencies) +
                                    ": needs at least three currencies: gold, gems and plasticium");
        // Position i must hold Index i + 1. A file starting with Index 1, 3, 2 gets two faults,
        // for its second and third entries.
        for (std::size_t i = 0; i < currencies.size() && i < 3; ++i)
            if (currencies[i].asset->Index != static_cast<int>(i) + 1)
                report.faults.push_back(currencies[i].label +
                                        ": the first three currencies must have Index 1, 2 and 3 in that order");
    }
    // Chests and production draw plastics from the plastics sub-list.
    bool anyPlastic = false;
    for (const auto& resource : resources) anyPlastic = anyPlastic || resource.asset->IsPlastic();
    // An empty resource list is skipped here, because it would otherwise be reported a second time
    // as having no plastic.
    if (!resources.empty() && !anyPlastic)
        report.faults.push_back(std::string(kResources) + ": has no plastic (PLA_BAG, PLA_CUP or PLA_BOTTLE)");
    // Boost properties have no Index check; what must be unique for them is the property itself.
    std::map<BOOST_CARD_PROPERTY, const std::string*> seenProperties;
    for (const auto& [property, label] : properties) {
        auto [it, added] = seenProperties.try_emplace(property->Property, &label);
        if (!added)
            report.faults.push_back(label + ": \"Property\" " + std::string(ToString(property->Property)) +
                                    " is already defined by " + *it->second);
    }

    // Warnings are logged but do not stop the load.
    for (const std::string& warning : report.warnings) engine::Log::Warning("catalogue: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("catalogue: " + fault);
    // Nothing in `collections` or `basic` has been touched up to here, so a refused catalogue
    // leaves the configuration as it was. Keep any new check above this line.
    if (!report.Ok()) return report;

    // Boost properties and rarities get no collection here; they stay reachable through the asset
    // registry, and the rarities already hold their cards.
    Fill(collections.CurrenciesCollection, "CurrenciesCollection", Items(currencies));
    Fill(collections.ResourceValuablesCollection, "ResourceValuablesCollection", Items(resources));
    Fill(collections.ProductValuablesCollection, "ProductValuablesCollection", Items(products));
    Fill(collections.PotionValuablesCollection, "PotionValuablesCollection", Items(potions));
    Fill(collections.NPIItemsCollection, "NPIItemsCollection", Items(cards));
    Fill(collections.BlueprintsCollection, "BlueprintsCollection", Items(blueprints));
    Fill(collections.ArtefactsCollection, "ArtefactsCollection", Items(artefacts));
    if (basic) {
        EnsureSubList(basic->PlasticValuablesCollection, "PlasticValuablesCollection");
        EnsureSubList(basic->OresCollection, "OresCollection");
        EnsureSubList(basic->MineralsCollection, "MineralsCollection");
        EnsureSubList(basic->CrystalsCollection, "CrystalsCollection");
        EnsureSubList(basic->PlantsCollection, "PlantsCollection");
        EnsureSubList(basic->IngredientsCollection, "IngredientsCollection");
    }
    return report;
}
}  // namespace

const std::vector<std::string_view>& CatalogueLoader_BM::Files() {
    // Built once on the first call. The order repeats that of the reads in Load by hand, so a new
    // kind has to be added in both places.
    static const std::vector<std::string_view> files = {kCurrencies,       kResources,  kProducts,  kPotions,
                                                        kBoostProperties, kBoostRarities, kBoostCards, kBlueprints,
                                                        kArtefacts};
    return files;
}

std::filesystem::path CatalogueLoader_BM::DefaultFolder() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "catalogue";
}

std::filesystem::path CatalogueLoader_BM::DefaultIconsFolder() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "sprites" / "items";
}

std::string CatalogueLoader_BM::IconPath(std::string_view iconName) {
    // An Icon of "apple" gives "sprites/items/apple.svg". ResolveIcon builds the name of the file
    // it looks for separately, so folder and extension must stay in step with it.
    return "sprites/items/" + std::string(iconName) + ".svg";
}

ContentReport CatalogueLoader_BM::LoadFolder(const std::filesystem::path& folder, Config_collections& collections,
                                             Config_basic* basic, const std::filesystem::path& iconsFolder) {
    // Holding `folder` by reference is enough because Load has finished with the source when it
    // returns.
    auto source = [&folder](std::string_view file, ContentReport& report) -> std::optional<std::string> {
        return ReadContentFile(folder / file, report);
    };
    return Load(source, collections, basic, iconsFolder);
}

ContentReport CatalogueLoader_BM::LoadTexts(const std::map<std::string, std::string, std::less<>>& texts,
                                            Config_collections& collections, Config_basic* basic,
                                            const std::filesystem::path& iconsFolder) {
    auto source = [&texts](std::string_view file, ContentReport& report) -> std::optional<std::string> {
        // The map's std::less<> lets it be searched with a string_view, without making a string
        // first.
        auto it = texts.find(file);
        if (it == texts.end()) {
            // Returning nothing obliges a source to report the reason itself; LoadFile adds none.
            report.faults.push_back(std::string(file) + ": is missing");
            return std::nullopt;
        }
        return it->second;
    };
    return Load(source, collections, basic, iconsFolder);
}
