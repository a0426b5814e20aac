/*
 * Plays a three-step reveal driven by one progress value, t, which starts at 0 in each phase and
 * ends the phase once it passes 1. Go copies the item, sets the start and end points and enables
 * the component. From then on Update moves through rise, hang and flight, and Finish hides the
 * icon and calls back.
 */
#include "Scripts_BM/Objects/Loot/DropEquipmentFromChest_BM.h"

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

void DropEquipmentFromChest_BM::Initialize() {
    // The quantity label hangs in the world beside the item.
    if (QuantityCanvas && !QuantityCanvas->worldCamera) QuantityCanvas->worldCamera = Globals::GameCamera;
    if (SpriteRenderer) SpriteRenderer->visible = false;
    if (EquipmentEffectPS1) EquipmentEffectPS1->Stop();
    ShowQuantity(false);
}

void DropEquipmentFromChest_BM::ShowQuantity(bool visible) {
    if (QuantityCanvas) QuantityCanvas->SetEnabled(visible);
    if (QuantityText) QuantityText->SetEnabled(visible);
}

void DropEquipmentFromChest_BM::Go(const ProcessedIndexedItem& processedItem, engine::Vec3 pos, bool firstItem,
                                   GeneralCallback callback) {
    ProcessedItem = ProcessedIndexedItem(processedItem.IndexedItem, processedItem.Quantity);
    Callback = std::move(callback);
    Pos = StartPos = pos;
    EndPos = pos;
    // The target is read once, so the icon flies to where the hero stood when the reveal began.
    // With no hero the end point is the start point, and the icon sinks back while it fades.
    if (ActivePlayers && !ActivePlayers->Collection.empty() && ActivePlayers->Collection.front())
        EndPos = ActivePlayers->Collection.front()->transform().position();
    const engine::Sprite* icon = ProcessedItem.IndexedItem ? ProcessedItem.IndexedItem->Icon : nullptr;
    if (SpriteRenderer) {
        SpriteRenderer->sprite = icon;
        SpriteRenderer->visible = false;
        SpriteRenderer->transform().SetLocalScale(Helpers::SpriteScaleForWorldSize(icon, SpriteWorldSize, 0, 1));
        SpriteRenderer->transform().SetRotation(0);
    }
    if (Root) Root->SetPosition(pos);
    SetColor(1);
    t = 0;
    Phase = 1;
    duration = Duration1;
    delay = firstItem ? StartDelay : 0;
    SetEnabled(true);
}

void DropEquipmentFromChest_BM::BlockerTapped() {
    if (!enabled()) return;
    if (EquipmentEffectPS1) EquipmentEffectPS1->Stop();
    // Set to the limit and not past it, so the next advance in Update crosses 1 and runs the
    // normal phase change. A tap during the start delay takes effect once the delay is over.
    t = 1;
}

void DropEquipmentFromChest_BM::SetPosition(engine::Vec3 pos) {
    if (Root) Root->SetPosition(pos);
}

void DropEquipmentFromChest_BM::SetColor(float alpha) {
    if (SpriteRenderer) SpriteRenderer->color.a = alpha;
}

void DropEquipmentFromChest_BM::Update() {
    const float dt = Globals::UIDeltaTime();
    if (delay > 0) {
        delay -= dt;
        return;
    }
    if (SpriteRenderer && !SpriteRenderer->visible) SpriteRenderer->visible = true;
    // With a duration of 0.4 and a frame of 0.02 seconds, t grows by 0.05. A duration of zero adds
    // a full 1, so the phase shows its end pose for one frame and ends on the next.
    t += duration > 0 ? dt / duration : 1.0f;
    if (t <= 1) {
        if (Phase == 1 && Root) Root->SetPosition(StartPos + engine::Vec3{0, t * Height, 0});
        if (Phase == 3) {
            if (Root) Root->SetPosition(StartPos + (EndPos - StartPos) * t);
            SetColor(1 - t);
        }
        if (Phase != 2 && SpriteRenderer)
            SpriteRenderer->transform().SetRotation(SpriteRenderer->transform().rotation() + Rotation);
        return;
    }
    if (Phase == 1) {
        Phase = 2;
        t = 0;
        duration = Duration2;
        if (Root) Root->SetPosition(StartPos + engine::Vec3{0, Height, 0});
        if (SpriteRenderer) SpriteRenderer->transform().SetRotation(0);
        if (EquipmentEffectPS1) EquipmentEffectPS1->Play();
        Globals::PlaySound(ItemShownSound);
        if (ProcessedItem.Quantity > 1) {
            if (QuantityText) QuantityText->text = Helpers::NumberToString(ProcessedItem.Quantity);
            ShowQuantity(true);
        }
        return;
    }
    if (Phase == 2) {
        ShowQuantity(false);
        Phase = 3;
        t = 0;
        duration = Duration3;
        // The flight starts from where the icon now hangs, not from the point given to Go.
        if (Root) StartPos = Root->position();
        return;
    }
    Finish();
}

void DropEquipmentFromChest_BM::Finish() {
    SetEnabled(false);
    // The callback is moved out first, so it can call Go for the next item without its new
    // callback being cleared here.
    GeneralCallback done = std::move(Callback);
    Callback = nullptr;
    if (SpriteRenderer) SpriteRenderer->visible = false;
    if (done) done();
}
