#pragma once
// The framework's armour kind of catalogue equipment. It adds nothing to
// EquipmentDefinition; the game's own kinds carry the saved state.

#include "Scripts/SharedAssets/EquipmentDefinition.h"

class ArmorDefinition : public EquipmentDefinition {
public:
    ArmorDefinition() = default;
};
