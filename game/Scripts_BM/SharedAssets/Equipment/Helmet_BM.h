#pragma once
// A helmet; with UseHeadEquipped the head under it takes the body set's helmeted head.

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"

class Helmet_BM : public EquipmentDefinition_BM {
public:
    bool UseHeadEquipped = true;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

protected:
    const EquipmentProgress* Progress() const override;
};
