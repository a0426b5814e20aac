#pragma once
// The game's catalogue: one JSON file per kind (currencies, resources, products, potions,
// boost properties, boost cards, blueprints, artefacts), read as a whole through the
// content validator before anything uses it. The items are created in the asset registry;
// only when every file is sound are the catalogue collections filled. A file is an array of
// entries; every entry has a "Name" (unique across the catalogue, used by references) and,
// for catalogue items, an "Index" (1-based, unique within its kind).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class Config_collections;
class Config_basic;

class CatalogueLoader_BM {
public:
    CatalogueLoader_BM() = delete;

    // The catalogue's files, in the order they are read.
    static const std::vector<std::string_view>& Files();
    // Where the game's catalogue lives.
    static std::filesystem::path DefaultFolder();

    // Reads every catalogue file from `folder`. `basic` (may be null) receives empty
    // resource sub-lists where it has none; the run state fills them from the resources.
    static ContentReport LoadFolder(const std::filesystem::path& folder, Config_collections& collections,
                                    Config_basic* basic);
    // The same from texts in memory, keyed by file name; a file that is not there is a fault.
    static ContentReport LoadTexts(const std::map<std::string, std::string, std::less<>>& texts,
                                   Config_collections& collections, Config_basic* basic);
};
