#pragma once
// Reads the units' body sets (assets/units/bodysets.json) and each set's clips
// (assets/units/clips/) through the content validator, and gives every unit its body set.
//
// A body set entry: "Name" (unique), "Units" (the names of the units built from it),
// "Clips" (the clips file), "Sprites" (part list name -> sprite files under assets/sprites),
// the positions and sizes as {"x", "y"[, "z"]} objects, and "DrawingOrder" (part name ->
// place). Faults: a unit named that does not exist or a unit left without a body set, a set
// without one of the 26 clips, a clip event that the event relay does not know, a clip track
// that moves a node the rig does not have, a sprite file that is not there.

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class BodySet_BM;

class BodySetsLoader_BM {
public:
    BodySetsLoader_BM() = delete;

    // The clips every rig must have, by name.
    static const std::array<const char*, 26>& RequiredClips();
    // The clip events the event relay runs.
    static const std::vector<const char*>& RelayOperations();

    static std::filesystem::path AssetsFolder();
    static std::filesystem::path DefaultPath();
    // `assets` is the folder that holds units/clips and sprites. Units are looked up among
    // the definitions already in the registry, so the units are read first. With
    // `requireEveryUnit`, a unit definition of the registry that no set names is a fault.
    static ContentReport LoadFile(const std::filesystem::path& path, const std::filesystem::path& assets,
                                  bool requireEveryUnit, std::vector<BodySet_BM*>* loaded = nullptr);
    static ContentReport LoadText(std::string_view file, std::string_view text, const std::filesystem::path& assets,
                                  bool requireEveryUnit, std::vector<BodySet_BM*>* loaded = nullptr);
};
