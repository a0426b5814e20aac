#pragma once
// Reads the projectile templates (assets/units/projectiles.json: a non-empty list, each entry
// with a unique "Name" and a unique "Index" of at least 1) through the content validator.
// Each template's picture must exist in the sprites folder when one is given.

#include <filesystem>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class ProjectileTemplate;

class ProjectilesLoader {
public:
    ProjectilesLoader() = delete;

    static std::filesystem::path DefaultPath();
    static std::filesystem::path DefaultSpritesFolder();
    // `loaded` receives the templates in file order (only when the report is sound).
    static ContentReport LoadFile(const std::filesystem::path& path, const std::filesystem::path& spritesFolder,
                                  std::vector<ProjectileTemplate*>* loaded = nullptr);
    // An empty `spritesFolder` skips the check that the pictures exist.
    static ContentReport LoadText(std::string_view file, std::string_view text,
                                  const std::filesystem::path& spritesFolder = {},
                                  std::vector<ProjectileTemplate*>* loaded = nullptr);
};
