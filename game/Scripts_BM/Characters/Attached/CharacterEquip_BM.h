#pragma once
// Puts items on a unit: remembers the item in each slot, draws it on the body through the
// unit's builder, gives the unit's hit box the armour's type and, for heroes, stores the
// equipped item's Index per slot in the progress record. An item without a sprite is kept in
// its slot but drawn and saved like an empty slot.

#include <vector>

#include "Scripts/Characters/CharacterScripts/CharacterEquip.h"
#include "Scripts/Variables/GameStats.h"

class Character_BM;
class EquipmentDefinition_BM;
class EquipmentSet_BM;
class Weapon_BM;
class Armor_BM;
class Helmet_BM;
class Shield_BM;
class Arrow_BM;
class Wings_BM;

class CharacterEquip_BM : public CharacterEquip {
public:
    Weapon_BM* EquippedWeapon() const { return equippedWeapon; }
    Armor_BM* EquippedArmor() const { return equippedArmor; }
    Helmet_BM* EquippedHelmet() const { return equippedHelmet; }
    Shield_BM* EquippedShield() const { return equippedShield; }
    Arrow_BM* EquippedArrow() const { return equippedArrow; }
    Wings_BM* EquippedWings() const { return equippedWings; }

    void Initialize(CharacterControl* character) override;
    // The item exists and has a picture.
    static bool IsEquipmentValid(const EquipmentDefinition_BM* equipment);
    void EquipWeapon(Weapon_BM* weapon);
    void EquipArmor(Armor_BM* armor);
    void EquipHelmet(Helmet_BM* helmet);
    void EquipdArrow(Arrow_BM* arrow);
    void EquipShield(Shield_BM* shield);
    void EquipWings(Wings_BM* wings);
    // One item drawn per slot (weapon, armour, helmet, arrow, shield, wings); an empty list
    // empties its slot.
    void EquipSet(EquipmentSet_BM* equipmentSet);
    // The equipment parts draw at baseValue plus their own place in the rig's order.
    void SetSpritesSortingOrder(int baseValue);

    ::Character_BM* Character_BM = nullptr;

private:
    bool IsHero() const;
    // For a hero: the item knows its wearer and its Index goes into the record, flushed.
    void SaveEquipped(EquipmentDefinition_BM* item, std::vector<int> GameStats::*array,
                      void (GameStats::*save)(int, bool));

    Weapon_BM* equippedWeapon = nullptr;
    Armor_BM* equippedArmor = nullptr;
    Helmet_BM* equippedHelmet = nullptr;
    Shield_BM* equippedShield = nullptr;
    Arrow_BM* equippedArrow = nullptr;
    Wings_BM* equippedWings = nullptr;
};
