/*
 * Fills an area from its content entry and looks up quest texts with a fallback. LoadContent lets
 * the base class read first, then rebuilds the background layers: AreaLayers holds plain pointers
 * to pictures that layerPictures_ owns. The two lists must therefore be emptied and filled
 * together.
 */
#include "Scripts_BM/SharedAssets/Area_BM.h"

#include <filesystem>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts_BM/SharedAssets/ChestDefinition_BM.h"
#include "engine/render/Sprite.h"

// Defined here, where engine::Sprite is complete: the header only forward-declares it, and
// destroying layerPictures_ needs the whole type.
Area_BM::Area_BM() = default;
Area_BM::~Area_BM() = default;

std::string Area_BM::GetQuestText(std::string_view key, std::string_view defaultKey) const {
    if (!key.empty()) {
        std::string text = LocalizationManager::Localize(key);
        if (!text.empty()) return text;
    }
    return LocalizationManager::Localize(defaultKey);
}

void Area_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Area::LoadContent(entry, loader);
    ShowNewAreaInfo = entry.Bool("ShowNewAreaInfo", ShowNewAreaInfo);
    loader.Refer(entry, "ChestDefinition", &ChestDefinition, "chest definition");
    AreaLayers.clear();
    layerPictures_.clear();
    entry.Objects("AreaLayers", [&](ContentEntry& inner) {
        // The layer is added before any check, so an entry without a usable picture still takes
        // its place, with a null Sprite, and later layers keep their numbers.
        AreaLayer& layer = AreaLayers.emplace_back();
        layer.OffsetY = inner.Float("OffsetY", 0.0f);
        const std::string name = inner.String("Sprite");
        const engine::Vec2 size{inner.Float("Width", 0.0f), inner.Float("Height", 0.0f)};
        if (name.empty()) return;
        if (name.find_first_of("/\\.") != std::string::npos) {
            entry.Fault("AreaLayers: \"" + name + "\" names a file of sprites/backgrounds without folder or extension");
            return;
        }
        // The layer's tiles are laid side by side by this width, so it cannot be 0.
        if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
            entry.Fault("AreaLayers: \"" + name + "\" needs a Width and a Height above 0");
            return;
        }
        auto picture = std::make_unique<engine::Sprite>();
        picture->path = "sprites/backgrounds/" + name + ".svg";
        picture->size = size;
        if (!std::filesystem::exists(std::filesystem::path(BM_SOURCE_DIR) / "assets" / picture->path)) {
            entry.Fault("AreaLayers: \"" + name + "\": " + picture->path + " is not there");
            return;
        }
        // The picture lives on the heap, so this pointer stays good when layerPictures_ grows or
        // the unique_ptr is moved.
        layer.Sprite = picture.get();
        layerPictures_.push_back(std::move(picture));
    });
}
