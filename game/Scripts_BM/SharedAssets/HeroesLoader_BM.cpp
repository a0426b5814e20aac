/*
 * Turns the heroes' JSON into character definitions, gathering faults in one report instead of
 * stopping at the first. LoadFile reads the bytes and hands them to LoadText, which parses them,
 * checks each entry, resolves references and logs the messages. The collection is replaced only
 * when the report is Ok, so a faulty text leaves the earlier heroes in place.
 */
#include "Scripts_BM/SharedAssets/HeroesLoader_BM.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

std::filesystem::path HeroesLoader_BM::DefaultPath() { return std::filesystem::path(BM_SOURCE_DIR) / "assets/units/heroes.json"; }

ContentReport HeroesLoader_BM::LoadFile(const std::filesystem::path& path, Config_collections& collections) {
    // Binary mode keeps the bytes as stored, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ContentReport report;
        report.faults.push_back(path.filename().string() + ": cannot be read");
        engine::Log::Error("heroes: " + report.faults.back());
        return report;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(path.filename().string(), text.str(), collections);
}

ContentReport HeroesLoader_BM::LoadText(std::string_view file, std::string_view text, Config_collections& collections) {
    ContentReport report;
    ContentLoader loader(report);
    // A hero may name catalogue items.
    loader.AddKnownItems(collections.CatalogueLists(), "catalogue");
    loader.AddKnownItems(collections.PlayersEquipmentLists(), "catalogue");
    const std::string label(file);
    std::vector<CharacterDefinition*> heroes;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        if (!json.is_array() || json.empty()) {
            report.faults.push_back(label + ": must be a non-empty list of heroes");
        } else if (json.size() > static_cast<std::size_t>(MaxHeroes)) {
            report.faults.push_back(label + ": holds " + std::to_string(json.size()) + " heroes; a party has at most " +
                                    std::to_string(MaxHeroes));
        } else {
            for (std::size_t i = 0; i < json.size(); ++i) {
                ContentEntry entry(json[i], label, static_cast<int>(i) + 1, report);
                if (!json[i].is_object()) {
                    // Skipped before any key is read; the remaining entries are still checked.
                    entry.Fault("must be an object");
                    continue;
                }
                const std::string name = entry.RequiredString("Name");
                auto* hero = engine::AssetRegistry::Instance().Create<CharacterDefinition_BM>(name);
                // A hero without a name is not registered for references, yet it is still loaded
                // so that its other faults reach the same report.
                if (!name.empty()) loader.AddNamed(hero, entry);
                hero->LoadContent(entry, loader);
                // The portrait (a picture of the units' folder) shows in the loot window's rows.
                if (!hero->IconName.empty()) {
                    // Has to come before the check below, which reads Icon->path. An IconName of
                    // "knight" gives "sprites/units/knight.svg".
                    hero->KeepIcon("sprites/units/" + hero->IconName + ".svg");
                    // With an error_code a failed lookup returns false instead of throwing, so it
                    // too ends as a fault.
                    std::error_code error;
                    if (!std::filesystem::is_regular_file(
                            std::filesystem::path(BM_SOURCE_DIR) / "assets" / hero->Icon->path, error))
                        entry.Fault("icon " + hero->Icon->path + " does not exist");
                }
                // The third hero, i = 2, must have Index 3, so a gap, a duplicate or a swapped
                // pair is caught here.
                if (hero->Index != static_cast<int>(i) + 1)
                    entry.Fault("\"Index\" " + std::to_string(hero->Index) + " must be its place in the list, " +
                                std::to_string(i + 1));
                if (hero->AttackType == ATTACK_TYPE::NONE) entry.Fault("a hero must fight: \"AttackType\" is NONE");
                // A new hero is given its first artefact; one without any would have no ability.
                if (hero->Artefacts.empty()) entry.Fault("a hero needs at least one entry in \"Artefacts\"");
                // Must follow LoadContent, since a key counts as unread until something has asked
                // for it.
                entry.ReportUnreadKeys();
                // Heroes with faults are listed too; the Ok check after the loop decides whether
                // the list is used at all.
                heroes.push_back(hero);
            }
        }
    }
    // Waits for the end of the loop, when the named heroes have been registered.
    loader.ResolveReferences();
    for (const std::string& warning : report.warnings) engine::Log::Warning("heroes: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("heroes: " + fault);
    if (!report.Ok()) return report;
    // Later loads keep the same collection object and swap only its contents, so pointers already
    // taken to it, such as AllHerosDefs in the level statistics, see the new heroes.
    if (!collections.PlayersDefsCollection)
        collections.PlayersDefsCollection =
            engine::AssetRegistry::Instance().Create<CharacterDefsCollection>("PlayersDefsCollection");
    collections.PlayersDefsCollection->Collection = heroes;
    return report;
}
