/*
 * Builds a whole set of game content from a map of path to text and says whether it was sound. The
 * file lists and the real texts are made once, at first use, and shared from then on, so a caller
 * that swaps a text does so in its own copy of the map. A load creates fresh configs, passes them
 * through the readers in order and folds the reports into one verdict. Only with a sound verdict
 * are the globals pointed at the configs and a progress record loaded.
 */
#include "FuzzContent.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts_BM/Abilities/AbilitiesLoader_BM.h"
#include "Scripts_BM/Buffs/BuffsLoader_BM.h"
#include "Scripts_BM/Characters/KnockbackLoader_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySetsLoader_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/SharedAssets/CatalogueLoader_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentLoader_BM.h"
#include "Scripts_BM/SharedAssets/HeroesLoader_BM.h"
#include "Scripts_BM/SharedAssets/WorldLoader_BM.h"
#include "Scripts_BM/Spells/SpellsLoader_BM.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Asset.h"
#include "engine/platform/Preferences.h"

namespace fuzzsupport {
namespace {

std::vector<std::string> Prefixed(std::string_view folder, const std::vector<std::string_view>& names) {
    std::vector<std::string> files;
    for (std::string_view name : names) files.push_back(std::string(folder) + "/" + std::string(name));
    return files;
}

// The texts of `files` keyed by their name within the folder, as a folder reader expects.
Texts Folder(const Texts& texts, std::string_view folder, const std::vector<std::string_view>& names) {
    // A name with no text is left out of the result, not added as empty. Keys lose their folder
    // again: "world/x.json" comes back as "x.json", undoing what Prefixed did.
    Texts out;
    for (std::string_view name : names) {
        const auto it = texts.find(std::string(folder) + "/" + std::string(name));
        if (it != texts.end()) out.emplace(std::string(name), it->second);
    }
    return out;
}

// Unlike Folder, this stands an empty text in for a missing file, so the reader still runs. The
// result refers into `texts` or to the static `none`, so it must not outlive the map.
const std::string& Text(const Texts& texts, const std::string& file) {
    static const std::string none;
    const auto it = texts.find(file);
    return it == texts.end() ? none : it->second;
}

}  // namespace

const std::vector<std::string>& CatalogueFiles() {
    static const std::vector<std::string> files = Prefixed("catalogue", CatalogueLoader_BM::Files());
    return files;
}

const std::vector<std::string>& WorldFiles() {
    static const std::vector<std::string> files = Prefixed("world", WorldLoader_BM::Files());
    return files;
}

const std::vector<std::string>& UnitFiles() {
    // The order matters to a target given this list: the selector byte picks by position, so
    // moving an entry changes which file an existing input replaces.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all = {"units/projectiles.json", "units/buffs.json",     "units/heroes.json",
                                        "units/knockback.json",   "units/bodysets.json",  "units/spells.json",
                                        "units/abilities.json"};
        for (auto* list : {&EquipmentLoader_BM::ItemFiles(), &EquipmentLoader_BM::SetFiles()})
            for (const std::string& file : Prefixed("equipment", *list)) all.push_back(file);
        return all;
    }();
    return files;
}

const Texts& ContentTexts() {
    static const Texts texts = [] {
        Texts all;
        // An unreadable file still gets an entry, with an empty text, because ReadAsset reports no
        // failure.
        for (auto* list : {&CatalogueFiles(), &WorldFiles(), &UnitFiles()})
            for (const std::string& file : *list) all.emplace(file, ReadAsset(file));
        return all;
    }();
    return texts;
}

bool LoadContent(const Texts& texts, bool withBodySets) {
    auto& registry = engine::AssetRegistry::Instance();
    auto* basic = registry.Create<Config_basic>("Config_basic");
    auto* collections = registry.Create<Config_collections>("Config_collections");
    auto* quests = registry.Create<Config_quests>("Config_quests");
    auto* encounters = registry.Create<Config_encounters_BM>("Config_encounters_BM");
    auto* characters = registry.Create<Config_characters_BM>("Config_characters_BM");

    bool ok = true;
    // BM_FUZZ_VERBOSE prints what the readers refused, to see how far an input got.
    static const bool verbose = std::getenv("BM_FUZZ_VERBOSE") != nullptr;
    // One fault makes `ok` false for good, yet the readers after it still run, so a single input
    // can reach several of them.
    auto merge = [&ok](const ContentReport& report) {
        ok = ok && report.Ok();
        if (verbose && !report.Ok()) std::cerr << report.Message() << "\n";
    };

    // Kept in a variable, since its own verdict decides below whether loading goes on. The
    // projectiles are read before that test because they take nothing from the catalogue's
    // collections.
    const ContentReport catalogue =
        CatalogueLoader_BM::LoadTexts(Folder(texts, "catalogue", CatalogueLoader_BM::Files()), *collections, basic);
    merge(catalogue);
    merge(ProjectilesLoader::LoadText("projectiles.json", Text(texts, "units/projectiles.json")));
    if (!catalogue.Ok()) return false;
    merge(EquipmentLoader_BM::LoadItemTexts(Folder(texts, "equipment", EquipmentLoader_BM::ItemFiles()), *collections));
    merge(WorldLoader_BM::LoadTexts(Folder(texts, "world", WorldLoader_BM::Files()),
                                    {collections, quests, encounters, characters, nullptr}));
    merge(BuffsLoader_BM::LoadText("buffs.json", Text(texts, "units/buffs.json")));
    merge(HeroesLoader_BM::LoadText("heroes.json", Text(texts, "units/heroes.json"), *collections));
    merge(KnockbackLoader_BM::LoadText("knockback.json", Text(texts, "units/knockback.json"), *characters));
    // When skipped, the body sets add no report, so a true result then says nothing about them.
    if (withBodySets)
        merge(BodySetsLoader_BM::LoadText("bodysets.json", Text(texts, "units/bodysets.json"),
                                          BodySetsLoader_BM::AssetsFolder(), true));
    merge(EquipmentLoader_BM::LoadSetTexts(Folder(texts, "equipment", EquipmentLoader_BM::SetFiles())));
    merge(SpellsLoader_BM::LoadText("spells.json", Text(texts, "units/spells.json")));
    merge(AbilitiesLoader_BM::LoadText("abilities.json", Text(texts, "units/abilities.json")));
    // Leaving here keeps the globals untouched by faulty content.
    if (!ok) return false;

    // What the game does first with sound content: a new game's progress record is sized
    // from it (one element per catalogue Index, hero, chain).
    Globals::Config_basic = basic;
    Globals::Config_collections = collections;
    // The store starts empty, so LoadAll finds no saved values and yields a new game's record. It
    // is declared before `stats` and therefore outlives it.
    engine::MemoryPreferences store;
    GameStats stats;
    LoadSaveTools::SetStore(&store);
    Globals::GameStats = &stats;
    stats.LoadAll();
    if (verbose) std::cerr << "the content is sound; the record holds " << stats.Currencies.size() << " currencies\n";
    // Both pointers refer to locals of this function and would dangle after the return. The two
    // config globals set above stay set.
    Globals::GameStats = nullptr;
    LoadSaveTools::SetStore(nullptr);
    return true;
}

}  // namespace fuzzsupport
