#pragma once
// The world map window: one entry per story location in map order; finished locations can
// be chosen again through the replay dialog.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class Area;
class MapLocation_BM;
class MenuWindow;

class WorldMap_BM : public engine::Component {
public:
    static inline WorldMap_BM* instance = nullptr;
    static void ResetStatics() { instance = nullptr; }

    ::MenuWindow* MapMenuWindow = nullptr;
    std::vector<MapLocation_BM*> MapLocations;
    std::vector<Area*> AreasLocations;        // the areas, in map order
    std::vector<engine::Text*> AreasNames;    // one per area of AreasLocations, at the same place
    bool isShown = false;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    bool IsShown() const { return isShown; }
    void Initialize();
    void Show();
    void Hide();
    // Its window's before-show hook.
    void BeforeOpeningMap() { RefreshLocations(); }
    void RefreshLocations();
    // Any location starting closes the map.
    void PlayLocation() { Hide(); }
    // Puts the window away but counts the map as still open.
    void HideDetailAndContinue();
};
