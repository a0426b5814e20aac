#pragma once
// How a level's background layers behave, from assets/world/backgrounds.json: one entry per
// layer, back to front, with its share of the camera's steps, its drift and its sorting
// order. Every area's pictures are laid on these layers by position, so an area may not
// name more layers than there are; the layers draw behind the units (orders below 0).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ContentLoader.h"

class Area_BM;

struct BackgroundLayerSettings_BM {
    std::string Name;
    float ScrollSpeedCoef = 1.0f;
    float AutomaticScrollSpeed = 0.0f;
    int SpriteSortingOrder = -100;
};

class BackgroundLayersLoader_BM {
public:
    BackgroundLayersLoader_BM() = delete;

    static std::filesystem::path DefaultPath();
    // `areas` are checked against the layers when given.
    static ContentReport LoadFile(const std::filesystem::path& path, const std::vector<Area_BM*>& areas,
                                  std::vector<BackgroundLayerSettings_BM>& layers);
    static ContentReport LoadText(std::string_view file, std::string_view text, const std::vector<Area_BM*>& areas,
                                  std::vector<BackgroundLayerSettings_BM>& layers);
};
