/*
 * Turns projectile JSON into ProjectileTemplate assets and collects what is wrong with them in one
 * report. LoadFile reads the text and hands it to LoadText, which parses it, fills and checks one
 * template per entry, then resolves references and logs the report. The caller's list is written
 * last and only if the report is Ok, so a faulty file leaves it as it was.
 */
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
    ContentReport report;
    const std::optional<std::string> text = ReadContentFile(path, report);
    if (!text) {
        // Calling back() needs a non-empty list, so this relies on ReadContentFile recording a
        // fault whenever it returns no text.
        engine::Log::Error("projectiles: " + report.faults.back());
        return report;
    }
    return LoadText(path.filename().string(), *text, spritesFolder, loaded);
}

ContentReport ProjectilesLoader::LoadText(std::string_view file, std::string_view text,
                                          const std::filesystem::path& spritesFolder,
                                          std::vector<ProjectileTemplate*>* loaded) {
    ContentReport report;
    ContentLoader loader(report);
    std::vector<ProjectileTemplate*> templates;
    nlohmann::json json;
    if (loader.Parse(file, text, json)) {
        // Lives outside the per-entry lambda so that each Index is compared with those of the
        // entries before it.
        UniqueIndices indices;
        loader.ForEachEntry(file, json, [&](ContentEntry& entry, const std::string& name) {
            auto* projectile = engine::AssetRegistry::Instance().Create<ProjectileTemplate>(name);
            // A nameless entry is not added for look-up by name, but it is still read, so its
            // other faults show up in the same run.
            if (!name.empty()) loader.AddNamed(projectile, entry);
            projectile->LoadContent(entry);
            entry.ReportUnreadKeys();
            indices.Check(entry, projectile->Index);
            if (!spritesFolder.empty() && !projectile->SpriteName.empty()) {
                std::error_code error;
                // The error_code overload returns false instead of throwing, so an unreadable
                // folder ends in the same fault as a missing picture.
                if (!std::filesystem::is_regular_file(spritesFolder / (projectile->SpriteName + ".svg"), error))
                    entry.Fault("picture " + projectile->Picture.path + " does not exist");
            }
            templates.push_back(projectile);
        });
    }
    // Runs after the loop, when all named templates have been added, and before the report is
    // logged and tested, so that any fault it adds still counts.
    loader.ResolveReferences();
    for (const std::string& warning : report.warnings) engine::Log::Warning("projectiles: " + warning);
    for (const std::string& fault : report.faults) engine::Log::Error("projectiles: " + fault);
    if (report.Ok() && loaded) *loaded = std::move(templates);
    return report;
}
