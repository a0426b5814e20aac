#include "Scripts_BM/Managers/ValuablesManager_BM.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// A credit as large as the holding can still take: the count saturates, never wraps.
int CreditFor(const IndexedItem& item, std::int64_t change) {
    return Helpers::SaturateToInt(std::min<std::int64_t>(change, std::int64_t{std::numeric_limits<int>::max()} - item.Holding()));
}

// The progress array that holds the item's count, by kind; none for a kind kept nowhere.
std::vector<int> GameStats::*ProgressArrayOf(const IndexedItem& item) {
    if (dynamic_cast<const Currency*>(&item)) return &GameStats::Currencies;
    if (dynamic_cast<const ResourceValuable_BM*>(&item)) return &GameStats::ResourceValuables;
    if (dynamic_cast<const ProductValuable_BM*>(&item)) return &GameStats::ProductValuables;
    if (dynamic_cast<const PotionValuable_BM*>(&item)) return &GameStats::PotionValuables;
    if (dynamic_cast<const NPIItem*>(&item)) return &GameStats::NPIItems;
    if (dynamic_cast<const Artefact*>(&item)) return &GameStats::ArtefactLevels;
    if (dynamic_cast<const Blueprint*>(&item)) return &GameStats::BlueprintsStatus;
    return nullptr;
}

// Whether the item has its element in the progress record; logs the refusal when not.
// A credit or debit of it could be stored nowhere, and held in a level it would be listed
// in the loot window and then lost.
bool HasProgressSlot(const IndexedItem& item) {
    std::vector<int> GameStats::*array = ProgressArrayOf(item);
    if (!array) return true;
    const GameStats* stats = Globals::GameStats;
    if (stats && item.Index >= 1 && static_cast<std::size_t>(item.Index) <= (stats->*array).size()) return true;
    engine::Log::Error("Item reward of '" + item.name() + "' refused: Index " + std::to_string(item.Index) +
                       (stats ? " has no element in the progress record" : " arrived before the progress record"));
    return false;
}

// The location whose first-play chest a drop without its own list comes from: the current
// one in the story, else the story's last finished one.
Location_BM* LootLocation() {
    if (Globals_BM::actualGameMode == GAME_MODE::MAIN_STORY) return Globals_BM::ActualLocation();
    const Config_collections* collections = Globals::Config_collections;
    if (!collections || collections->LocationsCollections.empty()) return nullptr;
    return Globals_BM::GetLastFinishedLocation(collections->LocationsCollections.front());
}

}  // namespace

void ValuablesManager_BM::ValuableCollected(ProcessedIndexedItem* processedItem, int multiplier, bool consumed) {
    if (!processedItem || !processedItem->IndexedItem) return;
    IndexedItem* item = processedItem->IndexedItem;
    auto* valuable = dynamic_cast<Valuable*>(item);
    auto* blueprint = valuable ? nullptr : dynamic_cast<Blueprint*>(item);
    if (!valuable && !blueprint) return;
    if (!HasProgressSlot(*item)) return;

    const std::int64_t signedQuantity = consumed ? -std::int64_t{processedItem->Quantity} : processedItem->Quantity;
    std::int64_t change = signedQuantity * multiplier;
    // A debit larger than the holding is dropped whole, never half applied.
    if (std::int64_t{item->Holding()} + change < 0) return;

    if (blueprint) {
        blueprint->Receive(CreditFor(*blueprint, change));
        return;
    }
    if (InGameStatistics && InGameStatistics->IsActive()) {
        InGameStatistics->AddValuable(processedItem, multiplier, consumed);
        return;
    }
    Valuable* target = valuable;
    if (auto* product = dynamic_cast<ProductValuable_BM*>(valuable);
        product && product->ConvertToCurrency && product->ConvertedQuantity > 0) {
        target = product->ConvertToCurrency;
        change *= product->ConvertedQuantity;
        if (!HasProgressSlot(*target)) return;
    }
    target->Receive(CreditFor(*target, change));
}

void ValuablesManager_BM::EnemyDeath(Character_BM* whoDied, Character_BM*, float) {
    // What a unit drops is its definition's; a unit never set up drops nothing.
    if (!whoDied || !whoDied->ActualDefinition()) return;
    const CharacterDropOffs_BM& drops = whoDied->ActualDefinition()->DroppedObjects;
    const engine::Vec3 origin = whoDied->TargetPosition();

    const float chance = Globals_BM::ReplayingLocation ? 0.5f : 1.0f;
    if (engine::Random::Global().Value() <= chance) {
        if (!drops.DroppedItems.empty()) {
            for (const ProcessedIndexedItem& entry : drops.DroppedItems)
                Drop(nullptr, &entry, origin, drops.ScaleFactorValuable);
        } else {
            DropResourceFromChest(origin, drops.ScaleFactorValuable);
        }
    }
    for (const engine::Sprite* bone : drops.DroppedBones) Drop(bone, nullptr, origin, drops.ScaleFactorBones);
}

void ValuablesManager_BM::DropResourceFromChest(engine::Vec3 origin, float size) {
    Location_BM* location = LootLocation();
    if (!location) return;
    // A chest the location leaves unset drops nothing.
    const ChestContents* chest = location->ChestsFirstPlay.GetRandomResourceChest(true);
    if (!chest) return;
    const ProcessedIndexedItem* picked =
        Helpers::GetWeightedItem(std::span<const ProcessedIndexedItem>(chest->ProcessedItems));
    if (!picked) return;
    DroppedItem = ProcessedIndexedItem(picked->IndexedItem, 1);
    Drop(nullptr, &DroppedItem, origin, size);
}

void ValuablesManager_BM::Drop(const engine::Sprite* sprite, const ProcessedIndexedItem* item, engine::Vec3 origin,
                               float size) {
    if (!DroppedObjectsPool) {
        engine::Log::Error("The valuables manager has no dropped-objects pool; nothing drops");
        return;
    }
    bool created = false;
    PooledObject<DroppedObject_BM>* entry = DroppedObjectsPool->GetInstance(created);
    if (!entry || !entry->ObjectInPool) return;
    entry->ObjectInPool->GoDrop(sprite, item, origin, size, DroppedObjectsPool);
}

void ValuablesManager_BM::GatherLyingLoot() {
    if (!DroppedObjectsPool) return;
    // Index loop: returning a drop changes no entry's place, but a credit may drop more loot.
    for (std::size_t i = 0; i < DroppedObjectsPool->Pool.size(); ++i) {
        PooledObject<DroppedObject_BM>& entry = *DroppedObjectsPool->Pool[i];
        if (!entry.Available && entry.ObjectInPool) entry.ObjectInPool->GatherNow();
    }
}
