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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ContentReport report;
        report.faults.push_back(path.string() + ": cannot be read");
        engine::Log::Error("buffs: " + report.faults.back());
        return report;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(path.filename().string(), text.str(), loaded);
}

ContentReport BuffsLoader_BM::LoadText(std::string_view file, std::string_view text,
                                       std::vector<BuffDefinition_BM*>* loaded) {
    ContentReport report;
    ContentLoader loader(report);
    std::vector<BuffDefinition_BM*> buffs;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        if (!json.is_array() || json.empty()) {
            report.faults.push_back(std::string(file) + ": must be a non-empty list of buffs");
        } else {
            std::map<int, std::string> byIndex;  // a unit holds one copy per Index
            for (std::size_t i = 0; i < json.size(); ++i) {
                ContentEntry entry(json[i], std::string(file), static_cast<int>(i) + 1, report);
                if (!json[i].is_object()) {
                    entry.Fault("must be an object");
                    continue;
                }
                const std::string name = entry.RequiredString("Name");
                auto* buff = engine::AssetRegistry::Instance().Create<BuffDefinition_BM>(name);
                if (!name.empty()) loader.AddNamed(buff, entry);
                buff->LoadContent(entry);
                entry.ReportUnreadKeys();
                if (buff->Index > 0) {
                    auto [it, fresh] = byIndex.emplace(buff->Index, entry.Label());
                    if (!fresh) entry.Fault("Index " + std::to_string(buff->Index) + " is taken by " + it->second);
                }
                buffs.push_back(buff);
            }
        }
    }
    loader.ResolveReferences();
    for (const std::string& warning : report.warnings) engine::Log::Warning("buffs: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("buffs: " + fault);
    if (report.Ok() && loaded) *loaded = std::move(buffs);
    return report;
}
