#pragma once
// A piece of armour: the body picture, optional arm, leg and glove pictures (the body set's
// own are kept where it has none) and the armour type its wearer's hit box takes.

#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"

class ArmorType;

class Armor_BM : public EquipmentDefinition_BM {
public:
    const engine::Sprite* ArmBack = nullptr;
    const engine::Sprite* ArmFront = nullptr;
    const engine::Sprite* Leg0 = nullptr;
    const engine::Sprite* Leg1 = nullptr;
    const engine::Sprite* Glove = nullptr;
    ::ArmorType* ArmorType = nullptr;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

protected:
    const EquipmentProgress* Progress() const override;
};
