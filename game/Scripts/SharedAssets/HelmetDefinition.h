#pragma once
// The framework's helmet kind of catalogue equipment. It adds nothing to
// EquipmentDefinition; the game's own kinds carry the saved state.

#include "Scripts/SharedAssets/EquipmentDefinition.h"

class HelmetDefinition : public EquipmentDefinition {
public:
    HelmetDefinition() = default;
};
