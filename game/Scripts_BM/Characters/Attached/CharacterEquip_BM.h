#pragma once
// A unit's equipment.
// Seam: only the unit's weapon, its kind and its reach, taken from the unit's definition; the
// equipment items and their parts come later.

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"

class CharacterDefinition_BM;

class CharacterEquip_BM : public AbstractCharacterScript {
public:
    bool HasWeapon = false;
    ATTACK_TYPE WeaponAttackType = ATTACK_TYPE::NONE;
    float WeaponBasicRange = 0.0f;

    void Initialize(CharacterControl* character) override;
    // Takes the weapon the definition describes; a unit of kind NONE gets none.
    void EquipSet(const CharacterDefinition_BM& definition);
};
