#pragma once
// A net carrying one item out of the fight for the collectors (the plastic the airship's net
// releases): it shows the net and the item's picture at a point, is picked up like dropped
// loot and credited on arrival, then goes back to its pool.

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class SpriteRenderer; }
class CaughtCharactersPool;
class CollectObject_BM;
class Collectible_BM;

class CollectCaughtCharacter : public engine::Component {
public:
    engine::SpriteRenderer* NetSpriteRenderer = nullptr;
    engine::SpriteRenderer* CharacterSpriteRenderer = nullptr;
    Collectible_BM* CollectibleScript = nullptr;
    CollectObject_BM* CollectScript = nullptr;
    ProcessedIndexedItem caughtItem{nullptr, 0};
    CaughtCharactersPool* pool = nullptr;

    // `scale` is not used. An item that is not a collectable valuable is neither shown nor
    // carried, and goes straight back to the pool.
    void Go(const ProcessedIndexedItem& item, engine::Vec3 pos, float scale, CaughtCharactersPool* fromPool);
    void CollectingStarted() {}
    void CollectingFinished();
    // Stops the flight and hides both pictures; the pool runs it on a new copy and on a return.
    void Deactivate();

    void OnCloned(const engine::CloneMap& map) override;
};
