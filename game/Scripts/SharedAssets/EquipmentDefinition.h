#pragma once
// A weapon, armour, helmet, shield, arrow or pair of wings as a catalogue item.
// Seam: so far only the item's class, which the purchase price reads; the rest of the
// definition comes with the heroes' equipment.

#include "Scripts/SharedAssets/IndexedItem.h"

class EquipmentDefinition : public IndexedItem {
public:
    int Class = 1;  // 1 to 6
};
