/*
 * Shows a netted item and hands it to the collecting script, which carries it and reports back
 * through CollectingFinished, where the object returns to its pool. Go sets up everything a reused
 * copy needs, and Deactivate undoes it.
 */
#include "Scripts_BM/Objects/Loot/CollectCaughtCharacter.h"

#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts_BM/Objects/Loot/CollectObject_BM.h"
#include "Scripts_BM/Objects/Loot/Collectible_BM.h"
#include "Scripts_BM/SharedAssets/CaughtCharactersPool.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void CollectCaughtCharacter::Go(const ProcessedIndexedItem& item, engine::Vec3 pos, float, CaughtCharactersPool* fromPool) {
    caughtItem = ProcessedIndexedItem(item.IndexedItem, item.Quantity);
    pool = fromPool;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    transform().SetPosition(pos);
    if (CharacterSpriteRenderer) CharacterSpriteRenderer->sprite = caughtItem.IndexedItem ? caughtItem.IndexedItem->Icon : nullptr;
    auto* valuable = dynamic_cast<Valuable*>(caughtItem.IndexedItem);
    // Checked before the pictures are switched on, so an item that cannot be collected does not
    // flash up.
    if (!valuable || !valuable->CollectMeEvent || !CollectibleScript) {
        // Nothing to carry: it would otherwise stay out of its pool for the rest of the run.
        if (pool) pool->ReturnToPool(this);
        return;
    }
    for (engine::SpriteRenderer* picture : {NetSpriteRenderer, CharacterSpriteRenderer})
        if (picture) picture->visible = true;
    // The address is that of the member copy, not of the caller's `item`, which may be gone before
    // the collecting ends.
    CollectibleScript->InitForCollecting(&caughtItem, [this] { CollectingStarted(); }, [this] { CollectingFinished(); });
}

void CollectCaughtCharacter::CollectingFinished() {
    if (pool) pool->ReturnToPool(this);
}

void CollectCaughtCharacter::Deactivate() {
    if (CollectScript) CollectScript->Stop();
    if (CollectibleScript) CollectibleScript->Reset();
    for (engine::SpriteRenderer* picture : {NetSpriteRenderer, CharacterSpriteRenderer})
        if (picture) picture->visible = false;
}

// A copy must drive its own renderers and scripts, not those of the object it was cloned from. The
// pool needs no remapping, as Go sets it each time.
void CollectCaughtCharacter::OnCloned(const engine::CloneMap& map) {
    NetSpriteRenderer = map.Remap(NetSpriteRenderer);
    CharacterSpriteRenderer = map.Remap(CharacterSpriteRenderer);
    CollectibleScript = map.Remap(CollectibleScript);
    CollectScript = map.Remap(CollectScript);
}
