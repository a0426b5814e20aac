#pragma once
// Reads the spell templates (assets/units/spells.json: a non-empty list, each entry with a
// unique "Name" and a unique "Index" of at least 1) through the content validator. The
// buffs and projectiles the spells name must be loaded first.

#include <filesystem>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class SpellDefinition_BM;

class SpellsLoader_BM {
public:
    SpellsLoader_BM() = delete;

    static std::filesystem::path DefaultPath();
    // `loaded` receives the definitions in file order (only when the report is sound).
    static ContentReport LoadFile(const std::filesystem::path& path, std::vector<SpellDefinition_BM*>* loaded = nullptr);
    static ContentReport LoadText(std::string_view file, std::string_view text,
                                  std::vector<SpellDefinition_BM*>* loaded = nullptr);
};
