#pragma once
// One background layer of a level (sky, hills, ground, clouds): five tiles of the area's
// picture for it, side by side round the camera. A layer scrolls by its own share of each
// camera step, which gives the depth; tiles that fall too far behind wrap to the front, so
// the strip never ends; a drifting layer's tiles also move by themselves.

#include <array>

#include "engine/core/Component.h"

namespace engine { class Clock; class GameObject; }
class BackgroundLayerItem_BM;
class CameraController;
class Location_BM;

class BackgroundLayer_BM : public engine::Component {
public:
    static constexpr int ItemsCount = 5;

    ::CameraController* CameraController = nullptr;   // whose position the layer follows
    engine::GameObject* LayerItemTemplate = nullptr;  // the tile its items are copied from
    int SpriteSortingOrder = -100;
    float ScrollSpeedCoef = 1.0f;       // share of each camera step; exactly 1 keeps it still
    float AutomaticScrollSpeed = 0.0f;  // drift in units per in-game second; 0 for none
    const engine::Clock* InGameTime = nullptr;  // the frame clock when absent

    float TotalItemsLength() const { return totalItemsLength; }
    float CameraDistCheck() const { return cameraDistCheck; }
    const std::array<BackgroundLayerItem_BM*, ItemsCount>& LayerItems() const { return layerItems; }
    int LayerIndex() const { return layerIndex; }

    // Makes the five tiles under the layer, then dresses them for the location.
    void Initialize(Location_BM* location);
    void SyncWithCamera(float moveDistance);
    // Back under the camera, with every tile of a still layer checked.
    void ResetPosition();
    // Dresses the tiles with the location's area picture for this layer; a layer whose
    // area has no picture for it switches off.
    void Refresh(Location_BM* location);

private:
    float totalItemsLength = 0.0f;
    float cameraDistCheck = 0.0f;
    std::array<BackgroundLayerItem_BM*, ItemsCount> layerItems{};
    int layerIndex = 0;
    float interval = 0.0f;
};
