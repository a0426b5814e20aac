#pragma once
// What a chest holds: a list of entries (an item with a quantity, or with a weight when
// items are drawn), and the things whose costs the chest may add.

#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Asset.h"

class Valuable_BM;
class EquipmentDefinition_BM;
class Blueprint;
class FactoryPerk_BM;
class AbilityController_BM;

class ChestContents : public engine::Asset {
public:
    std::vector<ProcessedIndexedItem> ProcessedItems;
    // -1: every entry with an item and a quantity above 0 goes in with its quantity;
    // n >= 0: n items are drawn by weight from the entries, one of each.
    int DroppedItems = -1;
    Valuable_BM* ResourcesForValuable = nullptr;
    EquipmentDefinition_BM* ResourcesForEquipment = nullptr;
    Blueprint* ResourcesForBlueprint = nullptr;
    FactoryPerk_BM* ResourcesForPerk = nullptr;
    AbilityController_BM* ResourcesForAbility = nullptr;
    int PlasticTypesShown = 2;  // kinds of plastic a resources chest shows

    // Empties every entry (no item, quantity 0); the entries stay in the list.
    void Reset();
    // The first entry without an item takes the item and quantity; with none free, a copy
    // is appended.
    void AddItem(const ProcessedIndexedItem& item);
};
