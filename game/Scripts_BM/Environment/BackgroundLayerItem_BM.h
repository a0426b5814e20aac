#pragma once
// One tile of a background layer. Tiles of a drifting layer (clouds) move by themselves
// and wrap round the camera on their own; the others are moved and wrapped by their layer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class Clock; class Sprite; class SpriteRenderer; }
class BackgroundLayer_BM;

class BackgroundLayerItem_BM : public engine::Component {
public:
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    const engine::Clock* InGameTime = nullptr;  // the frame clock when absent
    BackgroundLayer_BM* parentLayer = nullptr;
    engine::Vec3 pos{0, 0, 0};      // its local position
    float checkPosInterval = 2.0f;  // above 1 s, so a drifting tile checks on its first frame

    // Twice the horizontal half-extent of its renderer's bounds.
    float ItemWidth() const;

    // Joins the layer: its sorting order, and the per-frame drift when the layer drifts.
    void Initialize(BackgroundLayer_BM* layer);
    void Refresh(const engine::Sprite* sprite, engine::Vec3 position);
    // Wraps the tile to the camera's other side once it is more than half the layer's length
    // away; exactly at that distance it stays.
    void CheckPositionToCamera();

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
