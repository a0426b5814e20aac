#pragma once
// What a defeated unit leaves behind: its own loot list (empty: a resource is drawn from
// the location's chest instead), the bone sprites that always fall, and the size of each.

#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"

namespace engine { class Sprite; }

class CharacterDropOffs_BM {
public:
    std::vector<ProcessedIndexedItem> DroppedItems;
    float ScaleFactorValuable = 0.6f;
    std::vector<const engine::Sprite*> DroppedBones;
    float ScaleFactorBones = 0.85f;
};
