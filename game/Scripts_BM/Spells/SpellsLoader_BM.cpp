/*
 * Turns the JSON spell list into SpellDefinition_BM assets and gathers what goes wrong in one
 * report. LoadFile only reads the text and passes it on; LoadText creates and fills an asset for
 * each entry, then resolves references, logs the report and hands the list over if no fault was
 * found.
 */
#include "Scripts_BM/Spells/SpellsLoader_BM.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Scripts_BM/Spells/SpellDefinition_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

std::filesystem::path SpellsLoader_BM::DefaultPath() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "units" / "spells.json";
}

ContentReport SpellsLoader_BM::LoadFile(const std::filesystem::path& path, std::vector<SpellDefinition_BM*>* loaded) {
    ContentReport report;
    const std::optional<std::string> text = ReadContentFile(path, report);
    if (!text) {
        // Relies on ReadContentFile adding a fault whenever it gives no text; back() on an empty
        // list would be undefined.
        engine::Log::Error("spells: " + report.faults.back());
        return report;
    }
    return LoadText(path.filename().string(), *text, loaded);
}

ContentReport SpellsLoader_BM::LoadText(std::string_view file, std::string_view text,
                                        std::vector<SpellDefinition_BM*>* loaded) {
    ContentReport report;
    ContentLoader loader(report);
    std::vector<SpellDefinition_BM*> spells;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        UniqueIndices indices;  // the pool tells templates apart by Index alone
        loader.ForEachEntry(file, json, [&](ContentEntry& entry, const std::string& name) {
            auto* spell = engine::AssetRegistry::Instance().Create<SpellDefinition_BM>(name);
            // An entry without a name is still loaded, so its other faults are reported in the
            // same run.
            if (!name.empty()) loader.AddNamed(spell, entry);
            spell->LoadContent(entry);
            entry.ReportUnreadKeys();
            indices.Check(entry, spell->Index);
            spells.push_back(spell);
        });
    }
    // Runs after the whole list is read but before the logging and the Ok test, so whatever it
    // adds to the report still counts.
    loader.ResolveReferences();
    for (const std::string& warning : report.warnings) engine::Log::Warning("spells: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("spells: " + fault);
    // After a fault the caller's list keeps what it held before.
    if (report.Ok() && loaded) *loaded = std::move(spells);
    return report;
}
