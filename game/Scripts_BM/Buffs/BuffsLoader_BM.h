#pragma once
// Reads the buff templates (assets/units/buffs.json: a list of entries, each with a unique
// "Name" and a unique "Index" of at least 1) through the content validator.

#include <filesystem>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class BuffDefinition_BM;

class BuffsLoader_BM {
public:
    BuffsLoader_BM() = delete;

    static std::filesystem::path DefaultPath();
    // `loaded` receives the definitions in file order (only when the report is sound).
    static ContentReport LoadFile(const std::filesystem::path& path, std::vector<BuffDefinition_BM*>* loaded = nullptr);
    static ContentReport LoadText(std::string_view file, std::string_view text,
                                  std::vector<BuffDefinition_BM*>* loaded = nullptr);
};
