/*
 * Ties the parts of one dropped object into a chain of callbacks: the fall, then a wait for a
 * collector against a timer, then collection or a fade, then the return to the pool. GoDrop starts
 * the chain, and the parts report to methods here that start the next step. GatherNow cuts the
 * chain short when the level ends. The callbacks capture this object, so Deactivate has to stop
 * the parts before the object is used again.
 */
#include "Scripts_BM/Objects/Loot/DroppedObject_BM.h"

#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Objects/Loot/CollectObject_BM.h"
#include "Scripts_BM/Objects/Loot/Collectible_BM.h"
#include "Scripts_BM/Objects/Loot/DisableObject_BM.h"
#include "Scripts_BM/Objects/Loot/DropObject_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

bool DroppedObject_BM::IsCollectable() const {
    auto* valuable = dynamic_cast<const Valuable*>(processedItem.IndexedItem);
    return valuable && valuable->CollectMeEvent;
}

void DroppedObject_BM::GoDrop(const engine::Sprite* droppedSprite, const ProcessedIndexedItem* item,
                              engine::Vec3 originPosition, float spriteSize, DroppedObjectsPool* pool) {
    timedOut_ = false;
    // The copy lives as long as this object, which matters because the collectible is later given
    // its address.
    processedItem = item ? ProcessedIndexedItem(item->IndexedItem, item->Quantity) : ProcessedIndexedItem(nullptr, 0);
    droppedObjectsPool = pool;
    IndexedItem* indexed = processedItem.IndexedItem;
    const engine::Sprite* picture = indexed && indexed->Icon ? indexed->Icon : droppedSprite;
    const auto* valuable = dynamic_cast<const Valuable*>(indexed);
    if (SpriteRenderer) SpriteRenderer->sprite = picture;
    transform().SetLocalScale(Helpers::SpriteScaleForWorldSize(picture, spriteSize, 0, valuable ? valuable->DropScaleCoef : 1.0f));
    Globals::PlaySound(SoundOnStart);
    Activate();
    if (DropObjectScript) DropObjectScript->Drop(&processedItem, originPosition, [this] { DropFinished(); });
}

void DroppedObject_BM::Activate() {
    if (!FadeOutObject) return;
    FadeOutObject->SetAlpha(1);
    FadeOutObject->SetEnabled(true);
}

void DroppedObject_BM::Deactivate() {
    if (DropObjectScript) DropObjectScript->Stop();
    if (DisableObject) DisableObject->Stop();
    if (CollectObject) CollectObject->Stop();
    // Clears the credit mark, without which the next item carried by this object would not be
    // credited.
    if (Collectible) Collectible->Reset();
    if (FadeOutObject) FadeOutObject->Stop();
    if (SpriteRenderer) SpriteRenderer->visible = false;
    gameObject().SetActive(false);
}

void DroppedObject_BM::DropFinished() {
    if (IsCollectable() && Collectible)
        Collectible->InitForCollecting(&processedItem, [this] { CollectingStarted(); }, [this] { CollectingFinished(); });
    if (DisableObject)
        DisableObject->Go([this] { DisableFinished(); });
    else
        DisableFinished();
}

void DroppedObject_BM::DisableFinished() {
    timedOut_ = true;
    // Withdrawn before the fade, so that a collector cannot take the drop while it disappears.
    if (IsCollectable() && Collectible) Collectible->CancelCollecting();
    if (DisappearPS) DisappearPS->Play();
    if (FadeOutObject)
        FadeOutObject->Go(false, false, [this] { FadeOutFinished(); });
    else
        FadeOutFinished();
}

void DroppedObject_BM::FadeOutFinished() {
    if (droppedObjectsPool) droppedObjectsPool->ReturnToPool(this);
}

void DroppedObject_BM::CollectingStarted() {
    // The timer stops here, otherwise it could run out in mid-flight and fade a drop that has been
    // taken.
    if (DisableObject) DisableObject->Stop();
}

void DroppedObject_BM::CollectingFinished() {
    if (droppedObjectsPool) droppedObjectsPool->ReturnToPool(this);
}

void DroppedObject_BM::GatherNow() {
    // Untaken loot that timed out is lost by the rules; anything else still out (falling,
    // lying or flying) belongs to the level. It leaves every queue first, so no collector
    // takes it later.
    if (IsCollectable() && Collectible && !Collectible->Credited() && !timedOut_) {
        Collectible->CancelCollecting();
        // A drop that is still falling has not been through InitForCollecting, so the collectible
        // may hold no record or an earlier one. CreditOnce needs the current one.
        Collectible->processedItem = &processedItem;
        Collectible->CreditOnce();
    }
    if (droppedObjectsPool) droppedObjectsPool->ReturnToPool(this);
}

void DroppedObject_BM::OnCloned(const engine::CloneMap& map) {
    // The pointers are redirected through the map so that a copy works its own parts.
    SpriteRenderer = map.Remap(SpriteRenderer);
    DropObjectScript = map.Remap(DropObjectScript);
    Collectible = map.Remap(Collectible);
    CollectObject = map.Remap(CollectObject);
    DisableObject = map.Remap(DisableObject);
    FadeOutObject = map.Remap(FadeOutObject);
    DisappearPS = map.Remap(DisappearPS);
}
