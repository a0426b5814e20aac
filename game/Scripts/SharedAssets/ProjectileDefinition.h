#pragma once
// The framework's projectile (arrow) kind of catalogue equipment. It adds nothing to
// EquipmentDefinition; the game's own kinds carry the saved state.

#include "Scripts/SharedAssets/EquipmentDefinition.h"

class ProjectileDefinition : public EquipmentDefinition {
public:
    ProjectileDefinition() = default;
};
