#pragma once
// The game's catalogue: one JSON file per kind (currencies, resources, products, potions,
// boost properties, boost cards, blueprints, artefacts), read as a whole through the
// content validator before anything uses it. The items are created in the asset registry;
// only when every file is sound are the catalogue collections filled. A file is an array of
// entries; every entry has a "Name" (unique across the catalogue, used by references) and,
// for catalogue items, an "Index" (1-based, unique within its kind) and an "Icon": the name of
// its picture, assets/sprites/items/<Icon>.svg, which must exist.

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
    // Where the items' icons live (assets/sprites/items).
    static std::filesystem::path DefaultIconsFolder();
    // The file an item's Icon is drawn from, relative to the assets folder.
    static std::string IconPath(std::string_view iconName);

    // Reads every catalogue file from `folder`. `basic` (may be null) receives empty
    // resource sub-lists where it has none; the run state fills them from the resources.
    // Every item's icon must be a file <iconName>.svg in `iconsFolder`.
    static ContentReport LoadFolder(const std::filesystem::path& folder, Config_collections& collections,
                                    Config_basic* basic,
                                    const std::filesystem::path& iconsFolder = DefaultIconsFolder());
    // The same from texts in memory, keyed by file name; a file that is not there is a fault.
    // An empty `iconsFolder` skips the check that the icon files exist (a name is still needed).
    static ContentReport LoadTexts(const std::map<std::string, std::string, std::less<>>& texts,
                                   Config_collections& collections, Config_basic* basic,
                                   const std::filesystem::path& iconsFolder = {});
};
