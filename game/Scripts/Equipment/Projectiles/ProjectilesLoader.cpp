#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"

std::filesystem::path ProjectilesLoader::DefaultPath() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "units" / "projectiles.json";
}

std::filesystem::path ProjectilesLoader::DefaultSpritesFolder() {
    return std::filesystem::path(BM_SOURCE_DIR) / "assets" / "sprites" / "projectiles";
}

ContentReport ProjectilesLoader::LoadFile(const std::filesystem::path& path, const std::filesystem::path& spritesFolder,
                                          std::vector<ProjectileTemplate*>* loaded) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ContentReport report;
        report.faults.push_back(path.string() + ": cannot be read");
        engine::Log::Error("projectiles: " + report.faults.back());
        return report;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(path.filename().string(), text.str(), spritesFolder, loaded);
}

ContentReport ProjectilesLoader::LoadText(std::string_view file, std::string_view text,
                                          const std::filesystem::path& spritesFolder,
                                          std::vector<ProjectileTemplate*>* loaded) {
    ContentReport report;
    ContentLoader loader(report);
    std::vector<ProjectileTemplate*> templates;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        if (!json.is_array() || json.empty()) {
            report.faults.push_back(std::string(file) + ": must be a non-empty list of projectiles");
        } else {
            std::map<int, std::string> byIndex;
            for (std::size_t i = 0; i < json.size(); ++i) {
                ContentEntry entry(json[i], std::string(file), static_cast<int>(i) + 1, report);
                if (!json[i].is_object()) {
                    entry.Fault("must be an object");
                    continue;
                }
                const std::string name = entry.RequiredString("Name");
                auto* projectile = engine::AssetRegistry::Instance().Create<ProjectileTemplate>(name);
                if (!name.empty()) loader.AddNamed(projectile, entry);
                projectile->LoadContent(entry);
                entry.ReportUnreadKeys();
                if (projectile->Index > 0) {
                    auto [it, fresh] = byIndex.emplace(projectile->Index, entry.Label());
                    if (!fresh) entry.Fault("Index " + std::to_string(projectile->Index) + " is taken by " + it->second);
                }
                if (!spritesFolder.empty() && !projectile->SpriteName.empty()) {
                    std::error_code error;
                    if (!std::filesystem::is_regular_file(spritesFolder / (projectile->SpriteName + ".svg"), error))
                        entry.Fault("picture " + projectile->Picture.path + " does not exist");
                }
                templates.push_back(projectile);
            }
        }
    }
    loader.ResolveReferences();
    for (const std::string& warning : report.warnings) engine::Log::Warning("projectiles: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("projectiles: " + fault);
    if (report.Ok() && loaded) *loaded = std::move(templates);
    return report;
}
