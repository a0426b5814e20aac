#pragma once
// The framework's shield kind of catalogue equipment. It adds nothing to
// EquipmentDefinition; the game's own kinds carry the saved state.

#include "Scripts/SharedAssets/EquipmentDefinition.h"

class ShieldDefinition : public EquipmentDefinition {
public:
    ShieldDefinition() = default;
};
