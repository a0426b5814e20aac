#pragma once
// A weapon, armour, helmet, shield, arrow or pair of wings as a catalogue item.
// Seam: so far the item's class, which the purchase price reads, and its upgrade
// requirements and unlocked state, which the resources list reads; the rest of the
// definition comes with the heroes' equipment.

#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"

class EquipmentDefinition : public IndexedItem {
public:
    int Class = 1;  // 1 to 6
    std::vector<::ResourceRequirements> ResourceRequirements;  // the cost of one upgrade
    bool unlocked = false;

    virtual bool Unlocked() const { return unlocked; }
    // Seam: the saved level per item comes with the heroes' equipment; until then an item is
    // at level 1 once unlocked, else 0.
    virtual int Level() const { return unlocked ? 1 : 0; }
    // Seam: marks the item unlocked; saving the level and the found notice come with the
    // heroes' equipment.
    virtual void Unlock() { unlocked = true; }
};
