#pragma once
// A piece of armour a hero can wear.
// Seam: only the kind, which the item-type codes tell apart; its fields come with the
// heroes' equipment.

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"

class Armor_BM : public EquipmentDefinition_BM {};
