#pragma once
// A piece of loot or a bone falling from a defeated unit or out of a chest, taken from the
// dropped-objects pool: it falls and bounces, lies on the ground, and is either taken by a
// collector (it flies there and its item is credited) or, untaken after its lying time,
// fades out; either way it goes back to its pool. Each keeps its own copy of its item, so a
// caller may reuse the record it passes.

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class ParticleEffect;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class CollectObject_BM;
class Collectible_BM;
class DisableObject_BM;
class DropObject_BM;
class DroppedObjectsPool;
class ObjectFader;

class DroppedObject_BM : public engine::Component {
public:
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    DropObject_BM* DropObjectScript = nullptr;
    Collectible_BM* Collectible = nullptr;
    CollectObject_BM* CollectObject = nullptr;
    DisableObject_BM* DisableObject = nullptr;
    ObjectFader* FadeOutObject = nullptr;          // optional
    engine::AudioClip* SoundOnStart = nullptr;     // optional
    engine::ParticleEffect* DisappearPS = nullptr; // optional
    ProcessedIndexedItem processedItem{nullptr, 0};
    DroppedObjectsPool* droppedObjectsPool = nullptr;

    // Starts a drop from `originPosition`: the item's icon (else `droppedSprite`) scaled to
    // `spriteSize` world units (times the valuable's drop scale). `item` may be none (a bone).
    void GoDrop(const engine::Sprite* droppedSprite, const ProcessedIndexedItem* item, engine::Vec3 originPosition,
                float spriteSize, DroppedObjectsPool* pool);
    void Activate();
    // Stops every part and hides the object; the pool calls it on a new copy and on a return.
    void Deactivate();

    // The parts' callbacks.
    void DropFinished();
    void DisableFinished();
    void FadeOutFinished();
    void CollectingStarted();
    void CollectingFinished();

    // The level ends with this drop still out: a valuable that was still to be collected
    // (lying or flying) is credited now, through the same channel as a collected one, and
    // the drop goes back to its pool. A bone, or loot already credited, just goes back.
    void GatherNow();

    // Whether its item is a valuable that collectors pick up.
    bool IsCollectable() const;

    void OnCloned(const engine::CloneMap& map) override;

private:
    bool timedOut_ = false;  // nobody took it in its lying time
};
