/*
 * Turns a JSON list of buffs into registered definitions and gathers the findings in one report.
 * LoadFile only fetches the text; LoadText parses it, creates and fills a definition per entry,
 * resolves references and then logs the warnings and faults.
 */
#include "Scripts_BM/Buffs/BuffsLoader_BM.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts_BM/Buffs/BuffDefinition_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

std::filesystem::path BuffsLoader_BM::DefaultPath() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "units" / "buffs.json";
}

ContentReport BuffsLoader_BM::LoadFile(const std::filesystem::path& path, std::vector<BuffDefinition_BM*>* loaded) {
    ContentReport report;
    const std::optional<std::string> text = ReadContentFile(path, report);
    if (!text) {
        // Reading the last fault relies on ReadContentFile adding one whenever it returns no text.
        engine::Log::Error("buffs: " + report.faults.back());
        return report;
    }
    return LoadText(path.filename().string(), *text, loaded);
}

ContentReport BuffsLoader_BM::LoadText(std::string_view file, std::string_view text,
                                       std::vector<BuffDefinition_BM*>* loaded) {
    ContentReport report;
    ContentLoader loader(report);
    std::vector<BuffDefinition_BM*> buffs;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        UniqueIndices indices;  // a unit holds one copy per Index
        loader.ForEachEntry(file, json, [&](ContentEntry& entry, const std::string& name) {
            auto* buff = engine::AssetRegistry::Instance().Create<BuffDefinition_BM>(name);
            if (!name.empty()) loader.AddNamed(buff, entry);
            // The order matters: unread keys can be told only after the reads, and the uniqueness
            // check needs the Index that LoadContent fills in.
            buff->LoadContent(entry);
            entry.ReportUnreadKeys();
            indices.Check(entry, buff->Index);
            buffs.push_back(buff);
        });
    }
    loader.ResolveReferences();
    for (const std::string& warning : report.warnings) engine::Log::Warning("buffs: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("buffs: " + fault);
    // On a fault the caller's list keeps its previous contents, although definitions may already
    // have been created in the registry.
    if (report.Ok() && loaded) *loaded = std::move(buffs);
    return report;
}
