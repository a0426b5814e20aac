/*
 * Turns the abilities JSON into registered ability assets and reports what is wrong with it.
 * LoadFile reads the text and hands it to LoadText, which parses it, builds and checks each entry,
 * resolves references, then logs the findings. Callers get the list only when the report is clean
 * of faults.
 */
#include "Scripts_BM/Abilities/AbilitiesLoader_BM.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts_BM/Abilities/AbilityDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

std::filesystem::path AbilitiesLoader_BM::DefaultPath() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "units" / "abilities.json";
}

ContentReport AbilitiesLoader_BM::LoadFile(const std::filesystem::path& path,
                                           std::vector<AbilityDefinition_BM*>* loaded) {
    ContentReport report;
    const std::optional<std::string> text = ReadContentFile(path, report);
    if (!text) {
        // LoadText logs its own report, but this path returns before reaching it, so the read
        // failure is logged here.
        engine::Log::Error("abilities: " + report.faults.back());
        return report;
    }
    return LoadText(path.filename().string(), *text, loaded);
}

ContentReport AbilitiesLoader_BM::LoadText(std::string_view file, std::string_view text,
                                           std::vector<AbilityDefinition_BM*>* loaded) {
    ContentReport report;
    ContentLoader loader(report);
    std::vector<AbilityDefinition_BM*> abilities;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        UniqueIndices indices;  // saved levels and charges, and the live copies, go by Index
        std::map<const Artefact*, std::string> carried;  // an artefact carries one ability
        loader.ForEachEntry(file, json, [&](ContentEntry& entry, const std::string& name) {
            auto* ability = engine::AssetRegistry::Instance().Create<AbilityDefinition_BM>(name);
            if (!name.empty()) loader.AddNamed(ability, entry);
            ability->LoadContent(entry);
            entry.ReportUnreadKeys();
            indices.Check(entry, ability->Index);
            // emplace keeps the first owner, so if two abilities list the same artefact, the
            // second entry gets the fault and the message names the first.
            for (const Artefact* artefact : ability->Artefacts)
                if (!carried.emplace(artefact, entry.Label()).second)
                    entry.Fault("artefact " + artefact->name() + " already carries the ability of " + carried[artefact]);
            abilities.push_back(ability);
        });
    }
    // Runs once the whole file has been walked, when every named ability has been added, and
    // before logging, so that its findings are logged too.
    loader.ResolveReferences();
    for (const std::string& warning : report.warnings) engine::Log::Warning("abilities: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("abilities: " + fault);
    // With any fault the caller's vector stays untouched, though the abilities created above are
    // not removed from the registry here; warnings alone do not block the result.
    if (report.Ok() && loaded) *loaded = std::move(abilities);
    return report;
}
