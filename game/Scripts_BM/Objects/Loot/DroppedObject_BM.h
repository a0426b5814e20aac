#pragma once
// A piece of loot or a bone falling from a defeated unit, taken from the dropped-objects
// pool.
// Seam: it records what it was sent off with; the bouncing fall, the icon and its
// collection by the airship come with the level's loot objects.

#include <optional>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class Sprite; }
class DroppedObjectsPool;

class DroppedObject_BM : public engine::Component {
public:
    // What the last GoDrop gave it; the item is its own copy (none for a bone).
    const engine::Sprite* droppedSprite = nullptr;
    std::optional<ProcessedIndexedItem> item;
    engine::Vec3 originPosition{0, 0, 0};
    float spriteSize = 0.0f;
    DroppedObjectsPool* pool = nullptr;
    bool active = false;

    void GoDrop(const engine::Sprite* sprite, const ProcessedIndexedItem* processedItem, engine::Vec3 origin,
                float size, DroppedObjectsPool* fromPool) {
        droppedSprite = sprite;
        item = processedItem ? std::optional<ProcessedIndexedItem>(*processedItem) : std::nullopt;
        originPosition = origin;
        spriteSize = size;
        pool = fromPool;
        active = true;
    }
    void Deactivate() { active = false; }
};
