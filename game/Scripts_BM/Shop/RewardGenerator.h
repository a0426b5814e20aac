#pragma once
// Draws a random bundle of rewards into one list the shop renewal and the reputation chest
// read: resources of the story's last finished location, the party's stat potions, then
// gold, gems and plasticium (always those three entries, possibly with quantity 0). The
// list only grows: a generation empties every entry and fills them again from the front.

#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"

class IndexedItem;

class RewardGenerator {
public:
    RewardGenerator() = delete;

    // The last bundle; an entry whose item is none (quantity 0) is empty.
    static inline std::vector<ProcessedIndexedItem> RewardProcessedItems;

    // Appends ten empty entries.
    static void Initialize();
    // Replaces the list's contents with a new bundle. Each min/max pair is a draw range whose
    // maximum is excluded; the potion chance is a percentage.
    static void GenerateReward(int _maxResourcesCount, int _quantityResourceMin, int _quantityResourceMax,
                               int _probabilityPotion, int _quantityPotionMin, int _quantityPotionMax, int _goldMin,
                               int _goldMax, int _gemsMin, int _gemsMax, int _plasticiumMin, int _plascticiumMax);
    // Fills the first empty entry with the item and quantity.
    static void AddProcessedItem(IndexedItem* _item, int _quantity);
    // The first entry whose item is none, else a new empty entry at the end.
    static ProcessedIndexedItem& GetAvailableEntry();

    // The filled entries worth crediting (an item and a quantity above 0), copied out, so a
    // reader that works across several frames is not changed by a later generation.
    static std::vector<ProcessedIndexedItem> Bundle();

    static void ResetForTests() { RewardProcessedItems.clear(); }
};
