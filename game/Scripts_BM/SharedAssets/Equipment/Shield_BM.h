/*
 * Adds nothing to the equipment definition beyond its own Progress override.
 */
#pragma once
// A shield.

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"

class Shield_BM : public EquipmentDefinition_BM {
protected:
    const EquipmentProgress* Progress() const override;
};
