#pragma once
// Reads the ability templates (assets/units/abilities.json: a non-empty list, each entry with
// a unique "Name" and a unique "Index") through the content validator. Spells, buffs,
// projectiles, artefacts and unit definitions must be loaded first: entries name them.

#include <filesystem>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class AbilityDefinition_BM;

class AbilitiesLoader_BM {
public:
    AbilitiesLoader_BM() = delete;

    static std::filesystem::path DefaultPath();
    // `loaded` receives the definitions in file order (only when the report is sound).
    static ContentReport LoadFile(const std::filesystem::path& path, std::vector<AbilityDefinition_BM*>* loaded = nullptr);
    static ContentReport LoadText(std::string_view file, std::string_view text,
                                  std::vector<AbilityDefinition_BM*>* loaded = nullptr);
};
