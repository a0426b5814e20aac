#pragma once
// The heroes' and enemies' equipment, one JSON file per kind in assets/equipment/, read
// through the content validator in two passes:
// - the items (armour types, weapons, armours, helmets, shields, arrows, wings), after the
//   catalogue and the projectile templates, since upgrades cost catalogue items and weapons
//   shoot templates; they fill the players' equipment collections;
// - the equipment sets and the enemies' equipment groups, after the units, since a set
//   names the units it dresses (each unit at most one set).
// Faults: the usual ones (unique names, unique Index >= 1 per kind, references that
// resolve), a MaxLevel below 1, a class outside 1..6, a bow, staff or ranged or magic weapon
// without a projectile, a picture that is not in assets/sprites/equipment, an empty weapon
// group.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class Config_collections;

class EquipmentLoader_BM {
public:
    EquipmentLoader_BM() = delete;

    using Texts = std::map<std::string, std::string, std::less<>>;

    static const std::vector<std::string_view>& ItemFiles();
    static const std::vector<std::string_view>& SetFiles();
    static std::filesystem::path DefaultFolder();
    static std::filesystem::path DefaultSpritesFolder();

    static ContentReport LoadItems(const std::filesystem::path& folder, Config_collections& collections);
    // From texts keyed by file name; an empty `spritesFolder` skips the picture check.
    static ContentReport LoadItemTexts(const Texts& texts, Config_collections& collections,
                                       const std::filesystem::path& spritesFolder = {});
    static ContentReport LoadSets(const std::filesystem::path& folder);
    static ContentReport LoadSetTexts(const Texts& texts);
};
