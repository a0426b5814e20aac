/*
 * Rebuilds two tallies of raw resources from the party's definitions. RefreshActualResources
 * clears both lists and walks the heroes; equipment goes through the header's
 * RefreshValuablesForEquipment to AddEquipmentNeeds, potions through RefreshValuablesForPotion.
 * Both paths end in AddRawResources, which filters by resource type and lets AddItemToDropList do
 * the counting.
 */
#include "Scripts_BM/Managers/ResourcesManager.h"

#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"

namespace {
// Ores, minerals, crystals, ingredients and plants; plastics and the rest are not listed.
void AddRawResources(const std::vector<ResourceRequirements>& requirements, std::vector<ProcessedIndexedItem>& list) {
    // Each matching requirement adds 1, whatever amount it asks for: the tally says how many
    // requirements name a resource, not how much of it is needed.
    for (const ResourceRequirements& requirement : requirements) {
        auto* resource = dynamic_cast<ResourceValuable_BM*>(requirement.IndexedItem);
        if (!resource) continue;
        const int type = static_cast<int>(resource->ResourceType);
        // The test relies on the order of RESOURCE_TYPE_BM: a value placed between ORE and PLANT
        // is listed too.
        if (type >= static_cast<int>(RESOURCE_TYPE_BM::ORE) && type <= static_cast<int>(RESOURCE_TYPE_BM::PLANT))
            ResourcesManager::AddItemToDropList(list, resource);
    }
}

// Clears in place and keeps the length, so entries appended by an earlier refresh remain as empty
// places to refill.
void Empty(std::vector<ProcessedIndexedItem>& list) {
    for (ProcessedIndexedItem& entry : list) entry = ProcessedIndexedItem(nullptr, 0);
}
}  // namespace

void ResourcesManager::Initialize() {
    // Unlike Empty, assign also cuts a list that has grown back to EntriesPerList.
    ActualResourcesEquipment.assign(EntriesPerList, ProcessedIndexedItem(nullptr, 0));
    ActualResourcesPotions.assign(EntriesPerList, ProcessedIndexedItem(nullptr, 0));
}

void ResourcesManager::RefreshActualResources() {
    Empty(ActualResourcesEquipment);
    Empty(ActualResourcesPotions);
    // Checked after the clearing, so without a party set the lists end up empty and not stale.
    if (!ActivePlayers) return;
    for (const Character_BM* hero : ActivePlayers->Collection) {
        if (!hero || !hero->CharacterStats || !hero->CharacterStats->Unlocked()) continue;
        const CharacterDefinition_BM* definition = hero->ActualDefinition();
        if (!definition) continue;
        RefreshValuablesForEquipment(definition->AllowedArmor);
        RefreshValuablesForEquipment(definition->AllowedHelmets);
        RefreshValuablesForEquipment(definition->AllowedShields);
        RefreshValuablesForEquipment(definition->AllowedWeapons);
        RefreshValuablesForPotion(definition->StatsPotion);
    }
}

void ResourcesManager::RefreshValuablesForPotion(const PotionValuable_BM* potion) {
    if (potion) AddRawResources(potion->ResourceRequirements, ActualResourcesPotions);
}

void ResourcesManager::AddItemToDropList(std::vector<ProcessedIndexedItem>& list, IndexedItem* item) {
    // The whole list is searched for the item before an empty entry is taken, so a resource keeps
    // a single entry. From [A 1, empty], adding A gives [A 2, empty], then B fills the second
    // place and C is appended. The item must not be null, because an empty entry would match it.
    for (ProcessedIndexedItem& entry : list)
        if (entry.IndexedItem == item) {
            ++entry.Quantity;
            return;
        }
    for (ProcessedIndexedItem& entry : list)
        if (!entry.IndexedItem) {
            entry = ProcessedIndexedItem(item, 1);
            return;
        }
    list.emplace_back(item, 1);
}

void ResourcesManager::AddEquipmentNeeds(const EquipmentDefinition& item) {
    AddRawResources(item.ResourceRequirements, ActualResourcesEquipment);
}
