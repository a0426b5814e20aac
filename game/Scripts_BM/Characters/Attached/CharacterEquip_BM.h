#pragma once
// A unit's equipment.
// Seam: only the unit's weapon, its kind and its reach, taken from the unit's definition; the
// equipment items and their parts come later.

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"

class CharacterDefinition_BM;
class Weapon_BM;
class Armor_BM;
class Helmet_BM;
class Shield_BM;
class Arrow_BM;

class CharacterEquip_BM : public AbstractCharacterScript {
public:
    bool HasWeapon = false;
    ATTACK_TYPE WeaponAttackType = ATTACK_TYPE::NONE;
    float WeaponBasicRange = 0.0f;

    void Initialize(CharacterControl* character) override;
    // Takes the weapon the definition describes; a unit of kind NONE gets none.
    void EquipSet(const CharacterDefinition_BM& definition);

    // Seam: each slot only keeps the item put in it (none clears it); drawing it on the body,
    // the armour type and saving the hero's equipped index come with the heroes' equipment.
    void EquipWeapon(Weapon_BM* weapon) { equippedWeapon = weapon; }
    void EquipArmor(Armor_BM* armor) { equippedArmor = armor; }
    void EquipHelmet(Helmet_BM* helmet) { equippedHelmet = helmet; }
    void EquipShield(Shield_BM* shield) { equippedShield = shield; }
    void EquipdArrow(Arrow_BM* arrow) { equippedArrow = arrow; }
    Weapon_BM* EquippedWeapon() const { return equippedWeapon; }
    Armor_BM* EquippedArmor() const { return equippedArmor; }
    Helmet_BM* EquippedHelmet() const { return equippedHelmet; }
    Shield_BM* EquippedShield() const { return equippedShield; }
    Arrow_BM* EquippedArrow() const { return equippedArrow; }

private:
    Weapon_BM* equippedWeapon = nullptr;
    Armor_BM* equippedArmor = nullptr;
    Helmet_BM* equippedHelmet = nullptr;
    Shield_BM* equippedShield = nullptr;
    Arrow_BM* equippedArrow = nullptr;
};
