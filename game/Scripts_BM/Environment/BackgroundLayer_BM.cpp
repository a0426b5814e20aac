/*
 * Builds and moves a strip of five tiles. Initialize finds the layer's index, copies the tiles and
 * calls Refresh, which picks the picture by that index and sets the strip length and wrap distance
 * that the tiles read back. SyncWithCamera and ResetPosition then move the whole layer and, unless
 * it drifts, make its tiles check their places.
 */
#include "Scripts_BM/Environment/BackgroundLayer_BM.h"

#include "Scripts/Environment/CameraController.h"
#include "Scripts_BM/Environment/BackgroundLayerItem_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace {
const AreaLayer* AreaLayerOf(Location_BM* location, int index) {
    // A missing area or one that is not an Area_BM gives null, as does an index out of range;
    // Refresh then switches the layer off.
    const auto* area = location ? dynamic_cast<const Area_BM*>(location->Area) : nullptr;
    if (!area || index < 0 || index >= static_cast<int>(area->AreaLayers.size())) return nullptr;
    return &area->AreaLayers[static_cast<std::size_t>(index)];
}
}  // namespace

void BackgroundLayer_BM::Initialize(Location_BM* location) {
    layerIndex = 0;
    // The layer's place among its parent's children picks its entry in AreaLayers, so reordering
    // the children changes which picture it gets.
    if (engine::Transform* parent = transform().parent()) {
        const auto& siblings = parent->children();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i] == &transform()) layerIndex = static_cast<int>(i);
    }
    for (auto& item : layerItems) {
        item = nullptr;
        if (!LayerItemTemplate) continue;
        engine::GameObject* copy = engine::GameObject::Instantiate(*LayerItemTemplate, &transform());
        copy->SetActive(true);
        copy->transform().SetLocalPosition({0, 0, 0});
        copy->transform().SetLocalRotation(0);
        item = copy->GetComponent<BackgroundLayerItem_BM>();
        if (item) item->Initialize(this);
    }
    Refresh(location);
}

void BackgroundLayer_BM::SyncWithCamera(float moveDistance) {
    if (ScrollSpeedCoef != 1.0f) {
        engine::Vec3 local = transform().localPosition();
        local.x = transform().position().x + ScrollSpeedCoef * moveDistance;
        transform().SetLocalPosition(local);
    }
    // Drifting tiles do the check below in their own Update.
    if (AutomaticScrollSpeed != 0.0f) return;
    // The tiles only test their places while the camera moves, and at most once a second.
    interval += (InGameTime ? *InGameTime : engine::FrameClock::Instance()).DeltaTime();
    if (interval > 1.0f) {
        interval = 0.0f;
        for (BackgroundLayerItem_BM* item : layerItems)
            if (item) item->CheckPositionToCamera();
    }
}

void BackgroundLayer_BM::ResetPosition() {
    engine::Vec3 local = transform().localPosition();
    local.x = CameraController ? CameraController->Pos().x : 0.0f;
    transform().SetLocalPosition(local);
    if (AutomaticScrollSpeed != 0.0f) return;
    for (BackgroundLayerItem_BM* item : layerItems)
        if (item) item->CheckPositionToCamera();
}

void BackgroundLayer_BM::Refresh(Location_BM* location) {
    totalItemsLength = 0.0f;
    const AreaLayer* areaLayer = AreaLayerOf(location, layerIndex);
    if (!areaLayer || !areaLayer->Sprite) {
        gameObject().SetActive(false);
        return;
    }
    const float w = areaLayer->Sprite->size.x;
    const float c = CameraController ? CameraController->Pos().x : 0.0f;
    for (int i = 0; i < ItemsCount; ++i) {
        // With w at 4 and c at 0 the tiles stand at -10, -6, -2, 2 and 6. The first is exactly at
        // the wrap distance of 10, so it stays.
        const float x = c - w * (ItemsCount * 0.5f - static_cast<float>(i));
        if (BackgroundLayerItem_BM* item = layerItems[static_cast<std::size_t>(i)])
            item->Refresh(areaLayer->Sprite, {x, areaLayer->OffsetY, 0});
        totalItemsLength += w;
    }
    cameraDistCheck = totalItemsLength * 0.5f;
    // Needed when an earlier location without a picture had switched the layer off.
    gameObject().SetActive(true);
}
