#pragma once
// The world map window: one entry per story location in map order; finished locations can
// be chosen again through the replay dialog.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class Area;
class MapLocation_BM;
class MenuWindow;

class WorldMap_BM : public engine::Component {
public:
    static inline WorldMap_BM* instance = nullptr;
    static void ResetStatics() { instance = nullptr; }

    ::MenuWindow* MapMenuWindow = nullptr;
    // The scrolled rows of locations, the area they scroll in, and the parent of the location
    // buttons (its scale converts their positions into the content's).
    engine::RectTransform* ContentRT = nullptr;
    engine::ScrollRect* ContentScroll = nullptr;
    engine::Transform* LocationsRoot = nullptr;
    std::vector<MapLocation_BM*> MapLocations;
    std::vector<Area*> AreasLocations;        // the areas, in map order
    std::vector<engine::Text*> AreasNames;    // one per area of AreasLocations, at the same place
    bool isShown = false;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    bool IsShown() const { return isShown; }
    // Every entry shows its location, every area its name, and the rows are scrolled to the
    // last finished main-story location.
    void Initialize();
    // Writes every entry's location name and every area's name in the language in use.
    void WriteNames();
    // Brings the row of the last finished main-story location (else the first entry) to the
    // top of the scrolled area, as far as the rows reach.
    void ScrollToLastLocation();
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
