#pragma once
// The game's equipment definition, base of its five saved kinds and the wings.
// Seam: no fields of its own yet; the purchase price and the item-type codes test for it.

#include "Scripts/SharedAssets/EquipmentDefinition.h"

class EquipmentDefinition_BM : public EquipmentDefinition {};
