#pragma once
// The arrows an archer wears in the quiver; the arrow projectile is the one they stand for.

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"

class ProjectileTemplate;

class Arrow_BM : public EquipmentDefinition_BM {
public:
    ProjectileTemplate* ArrowProjectile = nullptr;  // optional

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

protected:
    const EquipmentProgress* Progress() const override;
};
