/*
 * Each Equip method records the item in its slot first, then either draws it or falls back to an
 * emptied part or the body's own sprites. Except for wings, an accepted item also goes through
 * SaveEquipped, which acts only for units that IsHero accepts and runs before the builder is
 * needed, so a hero without a builder still has its gear stored. EquipSet sends random picks
 * through the same methods. The body's own sprites come from the builder's current body set, so
 * that set has to be in place before armour or a helmet is put on or taken off.
 */
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"

#include <algorithm>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Attached/CharacterBuilder_BM.h"
#include "Scripts_BM/Characters/Definition/BodyPartRenderer_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentSet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Wings_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {
CharacterBuilder_BM* BuilderOf(const Character_BM* unit) { return unit ? unit->CharacterBuilder : nullptr; }
// Looked up on each equip and not kept, so a changed body set shows from the next armour or helmet
// call on. Null without a unit or builder.
BodySet_BM* BodySetOf(const Character_BM* unit) {
    CharacterBuilder_BM* builder = BuilderOf(unit);
    return builder ? builder->ActualBodySet() : nullptr;
}
// A null sprite empties the part. Parts may be null themselves, so a rig need not have them all.
void Clear(BodyPartRenderer_BM* part) {
    if (part) part->SetupRenderer(nullptr);
}
void Show(BodyPartRenderer_BM* part, const engine::Sprite* sprite) {
    if (part) part->SetupRenderer(sprite);
}
// The pointer to member chooses which sprite list of the set to use, such as
// &BodySet_BM::leg_left. Without a set the part is given a null list.
void ShowOwn(BodyPartRenderer_BM* part, const BodySet_BM* set, BodySet_BM::SpriteList BodySet_BM::*list) {
    if (part) part->SetupRendererArray(set ? &(set->*list) : nullptr);
}
// The item or the body set's own part.
void ShowOr(BodyPartRenderer_BM* part, const engine::Sprite* sprite, const BodySet_BM* set,
            BodySet_BM::SpriteList BodySet_BM::*list) {
    if (sprite)
        Show(part, sprite);
    else
        ShowOwn(part, set, list);
}
// The index stays inside the list only because Range leaves out its upper bound: a list of 3 gives
// 0, 1 or 2. An empty list returns null before any draw, which the Equip methods treat as an empty
// slot.
template <class T> T* Draw(const std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void CharacterEquip_BM::Initialize(CharacterControl* character) {
    CharacterEquip::Initialize(character);
    Character_BM = dynamic_cast<::Character_BM*>(character);
}

bool CharacterEquip_BM::IsEquipmentValid(const EquipmentDefinition_BM* equipment) {
    return equipment && equipment->Sprite;
}

bool CharacterEquip_BM::IsHero() const {
    // Hero numbers start at 1. SaveEquipped subtracts 1 to get a slot, so 0 or less must be turned
    // away here.
    if (!Character_BM || Character_BM->Index() <= 0) return false;
    // Enemies' definitions are numbered as well, so a number alone would let every enemy
    // write its gear into the hero slot of the same number. A unit dressed from a definition
    // is a hero only when that definition is one of the heroes'.
    const CharacterDefinition* definition = Character_BM->ActualDefinition();
    const Config_collections* collections = Globals::Config_collections;
    // With no definition or no heroes' collection to compare with, the positive Index alone
    // decides.
    if (!definition || !collections || !collections->PlayersDefsCollection) return true;
    const auto& heroes = collections->PlayersDefsCollection->Collection;
    // Compared by pointer, so a copy of a hero's definition would not count as a hero.
    return std::find(heroes.begin(), heroes.end(), definition) != heroes.end();
}

// The two member pointers name one slot's vector and its store method in GameStats, which lets one
// routine serve weapon, armour, helmet, arrow and shield. The item is dereferenced without a
// check, so callers must have passed it through IsEquipmentValid first.
void CharacterEquip_BM::SaveEquipped(EquipmentDefinition_BM* item, std::vector<int> GameStats::*array,
                                     void (GameStats::*save)(int, bool)) {
    if (!IsHero()) return;
    // The wearer is set even when there is no progress record to write to.
    item->SetEquippedByCharacter(Character_BM);
    GameStats* stats = Globals::GameStats;
    if (!stats) return;
    std::vector<int>& equipped = stats->*array;
    // The hero with Index 1 uses element 0.
    const std::size_t slot = static_cast<std::size_t>(Character_BM->Index() - 1);
    // Restoring the saved gear at start writes what was just read: the store is flushed only
    // for a real change.
    const bool changed = slot >= equipped.size() || equipped[slot] != item->Index;
    // The vector is not grown here: with 4 entries, Index 6 gives slot 5, which writes no element
    // but counts as changed, and the store method is still called.
    if (slot < equipped.size()) equipped[slot] = item->Index;
    (stats->*save)(Character_BM->Index(), changed);
}

void CharacterEquip_BM::EquipWeapon(Weapon_BM* weapon) {
    CharacterBuilder_BM* builder = BuilderOf(Character_BM);
    // All the weapon parts are emptied, not just one, because the old weapon may have used a
    // different part from the new one; a staff taking over from a bow would otherwise leave the
    // bow drawn.
    if (builder) {
        Clear(builder->bodyPartSwordFront);
        Clear(builder->bodyPartSwordBack);
        Clear(builder->bodyPartStaff);
        Clear(builder->bodyPartBow0);
        Clear(builder->bodyPartBow1);
    }
    equippedWeapon = weapon;
    // An invalid weapon leaves the hands empty and the arrow part as it was, since the arrow is
    // cleared only for a valid weapon other than a bow.
    if (!IsEquipmentValid(weapon)) return;
    // A bow keeps the quiver's arrow; every other weapon is held without one.
    if (weapon->WeaponType != WEAPON_TYPE::BOW && builder) Clear(builder->bodyPartArrow);
    SaveEquipped(weapon, &GameStats::EquippedWeapon, &GameStats::SaveEquippedWeaponEntry);
    if (!builder) return;
    if (weapon->WeaponType == WEAPON_TYPE::STAFF)
        Show(builder->bodyPartStaff, weapon->Sprite);
    else if (weapon->WeaponType == WEAPON_TYPE::BOW)
        Show(builder->bodyPartBow0, weapon->Sprite);
    else
        Show(builder->bodyPartSwordBack, weapon->Sprite);
    // The offset belongs to the weapon held. Unequipping returns earlier, so the root then keeps
    // the last weapon's offset.
    if (builder->ElementsRoot)
        builder->ElementsRoot->SetLocalPosition({weapon->ElementsPosOffset.x, weapon->ElementsPosOffset.y, 0.0f});
}

void CharacterEquip_BM::EquipArmor(Armor_BM* armor) {
    equippedArmor = armor;
    CharacterBuilder_BM* builder = BuilderOf(Character_BM);
    const BodySet_BM* set = BodySetOf(Character_BM);
    Target_BM* target = Character_BM ? Character_BM->Target : nullptr;
    if (IsEquipmentValid(armor)) {
        // Set before the builder is checked, so a unit with no body to draw still gets its
        // armour's type on the hit box.
        if (target) target->armorType = armor->ArmorType;
        SaveEquipped(armor, &GameStats::EquippedArmor, &GameStats::SaveEquippedArmorEntry);
        if (!builder) return;
        Show(builder->bodyPartBody, armor->Sprite);
        // Each limb falls back separately: armour with a sprite for Leg0 but none for Leg1 shows
        // its own left leg beside the body set's right leg.
        ShowOr(builder->bodyPartArmBack, armor->ArmBack, set, &BodySet_BM::arm_left);
        ShowOr(builder->bodyPartArmFront, armor->ArmFront, set, &BodySet_BM::arm_right);
        ShowOr(builder->bodyPartLeg0, armor->Leg0, set, &BodySet_BM::leg_left);
        ShowOr(builder->bodyPartLeg1, armor->Leg1, set, &BodySet_BM::leg_right);
        // One Glove sprite serves both hands, while the fallback lists differ for each hand.
        ShowOr(builder->bodyPartGloveBack, armor->Glove, set, &BodySet_BM::glove_left);
        ShowOr(builder->bodyPartGloveFront, armor->Glove, set, &BodySet_BM::glove_right);
        return;
    }
    // The type must be reset along with the look, or the hit box would keep that of the armour
    // taken off.
    if (target)
        target->armorType = Globals_BM::Config_characters_BM ? Globals_BM::Config_characters_BM->DefaultArmorType : nullptr;
    if (!builder) return;
    ShowOwn(builder->bodyPartBody, set, &BodySet_BM::body);
    ShowOwn(builder->bodyPartArmBack, set, &BodySet_BM::arm_left);
    ShowOwn(builder->bodyPartArmFront, set, &BodySet_BM::arm_right);
    ShowOwn(builder->bodyPartLeg0, set, &BodySet_BM::leg_left);
    ShowOwn(builder->bodyPartLeg1, set, &BodySet_BM::leg_right);
    ShowOwn(builder->bodyPartGloveBack, set, &BodySet_BM::glove_left);
    ShowOwn(builder->bodyPartGloveFront, set, &BodySet_BM::glove_right);
}

void CharacterEquip_BM::EquipHelmet(Helmet_BM* helmet) {
    equippedHelmet = helmet;
    CharacterBuilder_BM* builder = BuilderOf(Character_BM);
    const BodySet_BM* set = BodySetOf(Character_BM);
    const CharacterDefinition_BM* def = Character_BM ? Character_BM->ActualDefinition() : nullptr;
    // A unit without a definition may wear any helmet. A helmet that is not allowed stays in
    // equippedHelmet but is neither saved nor drawn.
    const bool allowed = !def || def->HelmetAllowed;
    if (IsEquipmentValid(helmet) && allowed) {
        SaveEquipped(helmet, &GameStats::EquippedHelmet, &GameStats::SaveEquippedHelmetEntry);
        if (!builder) return;
        Show(builder->bodyPartHelm, helmet->Sprite);
        // The head is redrawn with each helmet because the one before may have chosen the other
        // head list.
        ShowOwn(builder->bodyPartHead, set, helmet->UseHeadEquipped ? &BodySet_BM::head_equipped : &BodySet_BM::head_normal);
        return;
    }
    if (!builder) return;
    Clear(builder->bodyPartHelm);
    ShowOwn(builder->bodyPartHead, set, &BodySet_BM::head_normal);
}

void CharacterEquip_BM::EquipdArrow(Arrow_BM* arrow) {
    equippedArrow = arrow;
    CharacterBuilder_BM* builder = BuilderOf(Character_BM);
    if (!IsEquipmentValid(arrow)) {
        if (builder) Clear(builder->bodyPartArrow);
        return;
    }
    SaveEquipped(arrow, &GameStats::EquippedArrow, &GameStats::SaveEquippedArrowEntry);
    if (builder) Show(builder->bodyPartArrow, arrow->Sprite);
}

void CharacterEquip_BM::EquipShield(Shield_BM* shield) {
    equippedShield = shield;
    CharacterBuilder_BM* builder = BuilderOf(Character_BM);
    if (!IsEquipmentValid(shield)) {
        if (builder) Clear(builder->bodyPartShield);
        return;
    }
    SaveEquipped(shield, &GameStats::EquippedShield, &GameStats::SaveEquippedShieldEntry);
    if (builder) Show(builder->bodyPartShield, shield->Sprite);
}

void CharacterEquip_BM::EquipWings(Wings_BM* wings) {
    equippedWings = wings;
    CharacterBuilder_BM* builder = BuilderOf(Character_BM);
    // Wings are not saved, so without a builder there is nothing left to do once the slot is
    // recorded.
    if (!builder) return;
    if (IsEquipmentValid(wings))
        Show(builder->bodyPartCape, wings->Sprite);
    else
        Clear(builder->bodyPartCape);
}

// A null set leaves the present gear alone. The arrow comes after the weapon because EquipWeapon
// can clear the arrow part; in this order the set's arrow list alone decides what that part shows.
void CharacterEquip_BM::EquipSet(EquipmentSet_BM* equipmentSet) {
    if (!equipmentSet) return;
    EquipWeapon(Draw(equipmentSet->Weapon));
    EquipArmor(Draw(equipmentSet->Armor));
    EquipHelmet(Draw(equipmentSet->Helmet));
    EquipdArrow(Draw(equipmentSet->Arrow));
    EquipShield(Draw(equipmentSet->Shield));
    EquipWings(Draw(equipmentSet->Wings));
}

// Covers the helmet, the shield, the weapon parts and the arrow. The armour parts, the head and
// the cape keep the order they have.
void CharacterEquip_BM::SetSpritesSortingOrder(int baseValue) {
    CharacterBuilder_BM* builder = BuilderOf(Character_BM);
    if (!builder) return;
    for (BodyPartRenderer_BM* part : {builder->bodyPartHelm, builder->bodyPartShield, builder->bodyPartSwordFront,
                                      builder->bodyPartSwordBack, builder->bodyPartStaff, builder->bodyPartBow0,
                                      builder->bodyPartBow1, builder->bodyPartArrow})
        if (part) part->SetSortingOrder(baseValue);
}
