/*
 * Keeps one background tile within reach of the camera. The layer calls Initialize, then Refresh
 * to give it picture and place; after that a drifting tile moves and checks itself in Update,
 * while a still one waits for the layer to call CheckPositionToCamera. The field pos mirrors the
 * local position, and both must change together because Update writes pos back to the transform.
 */
#include "Scripts_BM/Environment/BackgroundLayerItem_BM.h"

#include <cmath>

#include "Scripts/Environment/CameraController.h"
#include "Scripts_BM/Environment/BackgroundLayer_BM.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

float BackgroundLayerItem_BM::ItemWidth() const {
    if (!SpriteRenderer || !SpriteRenderer->sprite) return 0.0f;
    // The absolute value keeps the width positive for a tile mirrored by a negative scale.
    return SpriteRenderer->sprite->size.x * std::fabs(SpriteRenderer->transform().lossyScale().x);
}

void BackgroundLayerItem_BM::Initialize(BackgroundLayer_BM* layer) {
    parentLayer = layer;
    if (SpriteRenderer && layer) SpriteRenderer->sortingOrder = layer->SpriteSortingOrder;
    pos = transform().localPosition();
    SetEnabled(layer && layer->AutomaticScrollSpeed != 0.0f);
}

void BackgroundLayerItem_BM::Refresh(const engine::Sprite* sprite, engine::Vec3 position) {
    if (SpriteRenderer) SpriteRenderer->sprite = sprite;
    pos = position;
    transform().SetLocalPosition(pos);
}

void BackgroundLayerItem_BM::CheckPositionToCamera() {
    if (!parentLayer || !parentLayer->CameraController) return;
    const float d = transform().position().x - parentLayer->CameraController->Pos().x;
    const float reach = parentLayer->CameraDistCheck();
    float shift = 0.0f;
    // With five tiles of width 4 the length is 20 and the reach 10: a tile 10.5 behind the camera
    // moves ahead by 20 and lands 9.5 in front.
    if (d < 0.0f && std::fabs(d) > reach)
        shift = parentLayer->TotalItemsLength();
    else if (d > reach)
        shift = -parentLayer->TotalItemsLength();
    else
        return;
    pos = transform().localPosition();
    pos.x += shift;
    transform().SetLocalPosition(pos);
}

void BackgroundLayerItem_BM::Update() {
    if (!parentLayer) return;
    const float dt = (InGameTime ? *InGameTime : engine::FrameClock::Instance()).DeltaTime();
    pos.x += dt * parentLayer->AutomaticScrollSpeed;
    transform().SetLocalPosition(pos);
    if (!parentLayer->CameraController) return;
    checkPosInterval += dt;
    if (checkPosInterval > 1.0f) {
        checkPosInterval = 0.0f;
        CheckPositionToCamera();
    }
}

void BackgroundLayerItem_BM::OnCloned(const engine::CloneMap& map) { SpriteRenderer = map.Remap(SpriteRenderer); }
