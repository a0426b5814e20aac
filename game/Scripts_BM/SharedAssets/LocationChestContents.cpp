/*
 * Chooses the chest a drop comes from and tells whether a set of chests has anything to give. The
 * equipment chest is looked up in the basic configuration on each call, so without a configuration
 * the draw can return null and the emptiness test counts that chest as empty.
 */
#include "Scripts_BM/SharedAssets/LocationChestContents.h"

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Random.h"

namespace {
bool ChestEmpty(const ChestContents* chest) {
    if (!chest) return true;
    for (const ProcessedIndexedItem& entry : chest->ProcessedItems)
        if (entry.IndexedItem && entry.Quantity > 0) return false;
    return true;
}
}  // namespace

ChestContents* LocationChestContents::GetRandomResourceChest(bool includingGoldChest) const {
    engine::Random& random = engine::Random::Global();
    // The draws are independent: if they spread evenly over 0 to 1, gold comes up in about 15% of
    // calls and the other two share the rest, 42.5% each.
    if (includingGoldChest && random.Value() > 0.85f) return ChestBasic;
    if (random.Value() > 0.5f) return ChestResourcesPotion;
    return GetChestResourcesEquipment();
}

bool LocationChestContents::IsEmpty() const {
    return ChestEmpty(ChestBasic) && ChestEmpty(ChestResourcesPotion) && ChestEmpty(GetChestResourcesEquipment()) &&
           ChestEmpty(ChestResourcesOther);
}

ChestContents* LocationChestContents::GetChestResourcesEquipment() {
    return Globals::Config_basic ? Globals::Config_basic->AllEquipmentResourcesChest : nullptr;
}
