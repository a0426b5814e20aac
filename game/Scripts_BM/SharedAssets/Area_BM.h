#pragma once
// The game's area: a region of the world map grouping locations, with the background
// layers of its levels, the airship it brings, the look of its closing chest, whether
// entering it shows the new-area notice, and its main-menu effect.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/Area.h"

namespace engine { class Sprite; }
class Airship_BM;
class ChestDefinition_BM;
class MainMenuEffect;

struct AreaLayer {
    const engine::Sprite* Sprite = nullptr;  // one background layer's picture
    float OffsetY = 0.0f;
};

class Area_BM : public Area {
public:
    std::vector<AreaLayer> AreaLayers;  // a level's background layer i is the area's layer i
    Airship_BM* Airship = nullptr;
    ChestDefinition_BM* ChestDefinition = nullptr;
    bool ShowNewAreaInfo = true;
    MainMenuEffect* MenuEffectTemplate = nullptr;

    Area_BM();
    ~Area_BM() override;

    // The text of `key`, or of `defaultKey` when `key` is empty or its text is.
    std::string GetQuestText(std::string_view key, std::string_view defaultKey) const;

    // "AreaLayers": one entry per background layer, {"Sprite", "Width", "Height", "OffsetY"};
    // an entry without "Sprite" leaves that layer off in this area.
    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

private:
    std::vector<std::unique_ptr<engine::Sprite>> layerPictures_;  // what AreaLayers point at
};
