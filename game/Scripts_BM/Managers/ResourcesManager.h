#pragma once
// Lists the raw resources (ores, minerals, crystals, ingredients, plants) that the party's
// next equipment and its stat potions need, one count per resource. Published as
// `instance`.

#include <iterator>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"

class CharactersRuntimeSet_BM;
class EquipmentDefinition;
class IndexedItem;
class PotionValuable_BM;

class ResourcesManager : public engine::Component {
public:
    static inline ResourcesManager* instance = nullptr;

    CharactersRuntimeSet_BM* ActivePlayers = nullptr;
    std::vector<ProcessedIndexedItem> ActualResourcesEquipment;
    std::vector<ProcessedIndexedItem> ActualResourcesPotions;

    void Awake() override { instance = this; }
    ~ResourcesManager() override {
        if (instance == this) instance = nullptr;
    }

    // Both lists become 15 empty entries.
    void Initialize();
    // Empties both lists, then for each unlocked hero of the party adds the needs of its
    // last unlocked armour, helmet, shield and weapon, and of its stat potion.
    void RefreshActualResources();
    // The needs of the last unlocked item of the list (scanning from the end).
    template <class Items> void RefreshValuablesForEquipment(const Items& items) {
        for (auto it = std::rbegin(items); it != std::rend(items); ++it)
            if (*it && (*it)->Unlocked()) {
                AddEquipmentNeeds(**it);
                return;
            }
    }
    void RefreshValuablesForPotion(const PotionValuable_BM* potion);
    // The entry of the item gains 1; else the first empty entry takes it with 1; else an
    // entry (item, 1) is appended.
    static void AddItemToDropList(std::vector<ProcessedIndexedItem>& list, IndexedItem* item);

    static constexpr int EntriesPerList = 15;

private:
    void AddEquipmentNeeds(const EquipmentDefinition& item);
};
