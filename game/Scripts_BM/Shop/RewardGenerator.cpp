/*
 * Draws the random reward bundle into one shared static list that outlives the call. A generation
 * first blanks the list, then adds resources, potions and currencies in that order, and each
 * addition lands in the first blank entry, so the draw order is also the list order. Readers that
 * need a stable view take a filtered copy through Bundle instead of walking the shared list.
 */
#include "Scripts_BM/Shop/RewardGenerator.h"

#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"

namespace {

// The upper end is excluded, so Draw(1, 4) gives 1, 2 or 3.
int Draw(int min, int max) { return engine::Random::Global().Range(min, max); }

// Compares by pointer. Blank entries hold a null item, so the caller tests its candidate for null
// first.
bool AlreadyInBundle(const IndexedItem* item) {
    for (const ProcessedIndexedItem& entry : RewardGenerator::RewardProcessedItems)
        if (entry.IndexedItem == item) return true;
    return false;
}

// The resources of the story's last finished location: each entry a different item where
// the candidates allow it.
void DrawResources(int maxCount, int quantityMin, int quantityMax) {
    const Config_collections* collections = Globals::Config_collections;
    if (!collections || collections->LocationsCollections.empty()) return;
    const Location_BM* location = Globals_BM::GetLastFinishedLocation(collections->LocationsCollections.front());
    if (!location) return;
    const ChestContents* potionResources = location->ChestsFirstPlay.ChestResourcesPotion;
    const ChestContents* equipmentResources = LocationChestContents::GetChestResourcesEquipment();
    if (!potionResources && !equipmentResources) return;

    // The two lists are addressed as one index range, potion list first. With 4 potion and 3
    // equipment entries, index 5 is equipment entry 1. A missing list counts as 0, so the lambda
    // never follows its null pointer.
    const int first = potionResources ? static_cast<int>(potionResources->ProcessedItems.size()) : 0;
    const int second = equipmentResources ? static_cast<int>(equipmentResources->ProcessedItems.size()) : 0;
    const int n = first + second;
    const auto candidate = [&](int i) {
        return i < first ? potionResources->ProcessedItems[i].IndexedItem
                         : equipmentResources->ProcessedItems[i - first].IndexedItem;
    };
    // Capping at n also means that two empty lists give k = 0, and no draw from an empty range is
    // made.
    const int k = std::min(maxCount, n);
    for (int drawn = 0; drawn < k; ++drawn) {
        IndexedItem* item = candidate(Draw(0, n));
        // Five redraws at most: the sixth candidate stands even when it repeats an item.
        for (int redraw = 0; redraw < 5 && item && AlreadyInBundle(item); ++redraw) item = candidate(Draw(0, n));
        // A null candidate still uses up its turn, so fewer than k entries may be added.
        if (item) RewardGenerator::AddProcessedItem(item, Draw(quantityMin, quantityMax));
    }
}

// The stat potions of the heroes in the party, each with the given chance.
void DrawPotions(int probability, int quantityMin, int quantityMax) {
    const PlayersManager_BM* players = PlayersManager_BM::instance;
    const GameStats* stats = Globals::GameStats;
    if (!players || !players->ActivePlayers || !stats) return;
    const auto& party = players->ActivePlayers->Collection;
    int added = 0;
    for (std::size_t i = 0; i < party.size() && added < Globals::MaxItemsInShopOther; ++i) {
        // The party and SelectedPlayers are matched by position. A hero without a positive entry
        // there is passed over before any draw is made.
        if (i >= stats->SelectedPlayers.size() || stats->SelectedPlayers[i] <= 0) continue;
        // The draw is 0 to 99, so a probability of 30 passes for 0 to 29, 0 never passes and 100
        // always does.
        if (Draw(0, 100) >= probability) continue;
        const Character_BM* hero = party[i];
        const CharacterDefinition_BM* definition = hero ? hero->ActualDefinition() : nullptr;
        if (!definition || !definition->StatsPotion) continue;
        RewardGenerator::AddProcessedItem(definition->StatsPotion, Draw(quantityMin, quantityMax));
        // Only potions really added count toward the cap; a hero without a potion does not use it
        // up.
        ++added;
    }
}

}  // namespace

// Ten is a starting size, not a limit, because GetAvailableEntry appends once the blanks run out.
void RewardGenerator::Initialize() {
    for (int i = 0; i < 10; ++i) RewardProcessedItems.emplace_back(nullptr, 0);
}

void RewardGenerator::GenerateReward(int _maxResourcesCount, int _quantityResourceMin, int _quantityResourceMax,
                                     int _probabilityPotion, int _quantityPotionMin, int _quantityPotionMax,
                                     int _goldMin, int _goldMax, int _gemsMin, int _gemsMax, int _plasticiumMin,
                                     int _plascticiumMax) {
    // Blanking must come first: leftover items would push the new bundle behind the old one and
    // make AlreadyInBundle reject items for no reason.
    for (ProcessedIndexedItem& entry : RewardProcessedItems) entry = ProcessedIndexedItem(nullptr, 0);
    DrawResources(_maxResourcesCount, _quantityResourceMin, _quantityResourceMax);
    DrawPotions(_probabilityPotion, _quantityPotionMin, _quantityPotionMax);

    const Config_collections* collections = Globals::Config_collections;
    const IndexedItemCollection* currencies = collections ? collections->CurrenciesCollection : nullptr;
    // Yields null for a missing or too short collection, which AddProcessedItem then ignores.
    // Positions 0, 1 and 2 receive the gold, gems and plasticium amounts, so the collection's
    // order matters.
    const auto currency = [currencies](std::size_t i) -> IndexedItem* {
        return currencies && i < currencies->Collection.size() ? currencies->Collection[i] : nullptr;
    };
    // Each currency's draw is made even when the catalogue lacks it, so the draws that
    // follow do not shift.
    const int gold = Draw(_goldMin, _goldMax);
    AddProcessedItem(currency(0), gold);
    const int gems = Draw(_gemsMin, _gemsMax);
    AddProcessedItem(currency(1), gems);
    const int plasticium = Draw(_plasticiumMin, _plascticiumMax);
    AddProcessedItem(currency(2), plasticium);
}

// Amounts are not merged: adding the same item twice makes two entries.
void RewardGenerator::AddProcessedItem(IndexedItem* _item, int _quantity) {
    if (!_item) return;  // an empty entry stays empty
    GetAvailableEntry() = ProcessedIndexedItem(_item, _quantity);
}

// Only the item decides whether an entry is free, so an item with quantity 0 keeps its place. Use
// the returned reference at once, since a later append may reallocate the vector and invalidate
// it.
ProcessedIndexedItem& RewardGenerator::GetAvailableEntry() {
    for (ProcessedIndexedItem& entry : RewardProcessedItems)
        if (!entry.IndexedItem) return entry;
    return RewardProcessedItems.emplace_back(nullptr, 0);
}

std::vector<ProcessedIndexedItem> RewardGenerator::Bundle() {
    std::vector<ProcessedIndexedItem> bundle;
    for (const ProcessedIndexedItem& entry : RewardProcessedItems)
        if (entry.IndexedItem && entry.Quantity > 0) bundle.push_back(entry);
    return bundle;
}
