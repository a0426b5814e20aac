/*
 * Flies an icon between two points by advancing t from 0 to 1 and deriving position and alpha from
 * it. Go sets picture, path, spin and callback before enabling the component; Update draws the
 * current t, then advances it, and calls Finish once t passes 1. Moves go through Place, since the
 * transform and the canvas picture must be given the same point.
 */
#include "Scripts_BM/Effects/MoveUIAcrossScreen_BM.h"

#include <algorithm>

#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/ScreenPoint_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void MoveUIAcrossScreen_BM::OnCloned(const engine::CloneMap& map) {
    // Points the copy at its own canvas and image, where these were cloned with it, instead of the
    // source's.
    Canvas = map.Remap(Canvas);
    ItemImage = map.Remap(ItemImage);
}

void MoveUIAcrossScreen_BM::Place(engine::Vec3 p) {
    transform().SetPosition(p);
    PlaceOverScreens(Canvas, ItemImage, p);
}

void MoveUIAcrossScreen_BM::Go(const engine::Image* image, const engine::Sprite* itemSprite, float imageSizeY,
                               engine::Vec3 startPos, engine::Vec3 endPos, GeneralCallback callback) {
    if (ItemImage) {
        const auto* from = image ? image->GetComponent<engine::RectTransform>() : nullptr;
        auto* to = ItemImage->GetComponent<engine::RectTransform>();
        if (image) {
            ItemImage->sprite = image->sprite;
            ItemImage->SetEnabled(true);
            if (from && to) to->sizeDelta = from->sizeDelta;
        } else {
            Helpers::FitSpriteToImage(itemSprite, ItemImage, imageSizeY);
        }
    }
    callback_ = std::move(callback);
    StartPos = Pos = startPos;
    EndPos = endPos;
    const float r = engine::Random::Global().Range(RotationFrom, RotationTo);
    // It turns the way it travels: leftwards counter-clockwise.
    Rotation = startPos.x > endPos.x ? r : -r;
    Place(startPos);
    transform().SetLocalRotation(0);
    if (ItemImage) {
        ItemImage->color = Col;
        ItemImage->color.a = StartingAlpha;
    }
    t = 0;
    gameObject().SetActive(true);
    if (Canvas) Canvas->SetEnabled(true);
    SetEnabled(true);
}

void MoveUIAcrossScreen_BM::Update() {
    // Only the straight path uses the clamped value; the curves take t as it is. With x going from
    // 2 to 10 and t at 0.25, Pos.x is 4.
    const float c = std::clamp(t, 0.0f, 1.0f);
    Pos.x = StartPos.x + (EndPos.x - StartPos.x) * c;
    Pos.z = StartPos.z + (EndPos.z - StartPos.z) * c;
    Pos.y = StartPos.y + (EndPos.y - StartPos.y) * c + TrajectoryCurveY.Evaluate(t);
    Place(Pos);
    if (ItemImage) ItemImage->color.a = std::clamp(StartingAlpha * FadeCurve.Evaluate(t), 0.0f, 1.0f);
    transform().SetLocalRotation(transform().localRotation() + Rotation);
    // A duration of zero or less lands at the first step.
    t += Duration > 0 ? engine::Time::deltaTime() / Duration : 2.0f;
    if (t > 1) Finish();
}

void MoveUIAcrossScreen_BM::Finish() {
    // Switching off comes first: if the callback calls Go, a later Deactivate would stop the new
    // flight at once.
    Deactivate();
    if (OnFinishSound) Globals::PlaySound(OnFinishSound);
    if (callback_) {
        // The callback may send this icon off again: it runs from a copy.
        GeneralCallback done = std::move(callback_);
        callback_ = nullptr;
        done();
    }
}

// Called directly, it stops the flight without sound or callback; callback_ stays stored until Go
// replaces it or Finish runs it.
void MoveUIAcrossScreen_BM::Deactivate() {
    SetEnabled(false);
    if (Canvas) Canvas->SetEnabled(false);
}
