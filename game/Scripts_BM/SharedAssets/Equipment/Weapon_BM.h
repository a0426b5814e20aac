#pragma once
// A weapon a hero can carry.
// Seam: only the kind, which the item-type codes tell apart; its fields come with the
// heroes' equipment.

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"

class Weapon_BM : public EquipmentDefinition_BM {};
