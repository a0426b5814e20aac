/*
 * Ties each saved kind of equipment to its fields in GameStats and reads the content keys that
 * only some kinds have. The shared code in EquipmentDefinition_BM reaches the right lists through
 * the Progress() overrides, so it needs no switch on the kind. Each LoadContent here runs the
 * shared one first and then reads its own keys, reporting bad values as faults on the entry and
 * reading on. References and projectile names are only noted here; the loader turns them into
 * pointers afterwards.
 */
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/Characters/SharedAssets/ArmorType.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/SharedAssets/ProjectileControllersPool.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/Variables/ATTACK_TYPE.h"

namespace {
using GS = GameStats;
// The order is that of EquipmentProgress. The levels, equipped and shop flag members share one
// type, and so do the two entry savers, so a swap among them would still compile and then use the
// wrong list.
const EquipmentProgress kWeapons{&GS::WeaponsLevels,          &GS::SaveWeaponLevelEntry,
                                 &GS::EquippedWeapon,         &GS::WeaponsUnlockedForShop,
                                 &GS::SaveWeaponUnlockedForShopEntry, &GS::NewWeaponUnlockedForShop,
                                 &GS::SaveNewWeaponUnlockedForShop};
const EquipmentProgress kArmors{&GS::ArmorsLevels,          &GS::SaveArmorLevelEntry,
                                &GS::EquippedArmor,         &GS::ArmorsUnlockedForShop,
                                &GS::SaveArmorUnlockedForShopEntry, &GS::NewArmorUnlockedForShop,
                                &GS::SaveNewArmorUnlockedForShop};
const EquipmentProgress kHelmets{&GS::HelmetsLevels,          &GS::SaveHelmetLevelEntry,
                                 &GS::EquippedHelmet,         &GS::HelmetsUnlockedForShop,
                                 &GS::SaveHelmetUnlockedForShopEntry, &GS::NewHelmetUnlockedForShop,
                                 &GS::SaveNewHelmetUnlockedForShop};
const EquipmentProgress kShields{&GS::ShieldsLevels,          &GS::SaveShieldLevelEntry,
                                 &GS::EquippedShield,         &GS::ShieldsUnlockedForShop,
                                 &GS::SaveShieldUnlockedForShopEntry, &GS::NewShieldUnlockedForShop,
                                 &GS::SaveNewShieldUnlockedForShop};
// Through this table SetLevel on an arrow writes ArrowsLevels, and SaveLevel calls
// SaveArrowsLevelsEntry.
const EquipmentProgress kArrows{&GS::ArrowsLevels,          &GS::SaveArrowsLevelsEntry,
                                &GS::EquippedArrow,         &GS::ArrowsUnlockedForShop,
                                &GS::SaveArrowUnlockedForShopEntry, &GS::NewArrowUnlockedForShop,
                                &GS::SaveNewArrowUnlockedForShop};

// A name's position is its enum value, so the list must follow the enum without gaps: "AXE",
// fourth of the weapon types, gives 3. False means that out was left alone, either because the
// value is empty, which is no fault here, or because it is unknown, which is one.
template <class E> bool ReadEnum(ContentEntry& entry, const char* key, E& out, std::initializer_list<const char*> names) {
    const std::string value = entry.String(key);
    if (value.empty()) return false;
    int i = 0;
    for (const char* name : names) {
        if (value == name) {
            out = static_cast<E>(i);
            return true;
        }
        ++i;
    }
    entry.Fault(std::string("\"") + key + "\" " + value + " is not known");
    return false;
}
}  // namespace

// The tables live as long as the program, so the pointers returned by these overrides stay valid.
const EquipmentProgress* Weapon_BM::Progress() const { return &kWeapons; }
const EquipmentProgress* Armor_BM::Progress() const { return &kArmors; }
const EquipmentProgress* Helmet_BM::Progress() const { return &kHelmets; }
const EquipmentProgress* Shield_BM::Progress() const { return &kShields; }
const EquipmentProgress* Arrow_BM::Progress() const { return &kArrows; }

void Weapon_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    EquipmentDefinition_BM::LoadContent(entry, loader);
    if (!ReadEnum(entry, "WeaponType", WeaponType,
                  {"UNKNOWN", "DAGGER", "SWORD", "AXE", "BLUNT", "STAFF", "BOW", "ARROW"}))
        entry.Fault("\"WeaponType\" is required");
    // Optional: without the key the weapon keeps its default attack kind. The set loader later
    // compares this kind with that of each fighting unit given the weapon.
    if (const std::string kind = entry.String("AttackType"); !kind.empty()) {
        if (auto value = AttackTypeFromString(kind))
            AttackType = *value;
        else
            entry.Fault("\"AttackType\" " + kind + " is not known");
    }
    // A missing key keeps the present range, and a range of exactly 0 is accepted.
    BasicRange = entry.Float("Range", BasicRange);
    if (BasicRange < 0.0f) entry.Fault("\"Range\" must not be below 0");
    // Each axis falls back to its own present value, so an object with only "x" leaves y as it
    // was.
    entry.Object("ElementsPosOffset", [this](ContentEntry& v) {
        ElementsPosOffset = {v.Float("x", ElementsPosOffset.x), v.Float("y", ElementsPosOffset.y)};
    });
    // The pools are made from the templates once content is read (EquipmentLoader_BM).
    projectileName = entry.String("Projectile");
    alternativeProjectileName = entry.String("AlternativeProjectile");
    // Stands after the weapon type and attack kind have been read, since they decide whether a
    // projectile is needed. The alternative projectile is never required.
    if (IsProjectileWeapon() && projectileName.empty())
        entry.Fault("a bow, a staff or a ranged or magic weapon needs a \"Projectile\"");
}

void Armor_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    EquipmentDefinition_BM::LoadContent(entry, loader);
    // The part pictures are optional: a missing key leaves the slot untouched. KeepSprite stores
    // the sprite in this armour, so the slot only borrows it.
    auto part = [&](const char* key, const engine::Sprite*& slot) {
        const std::string file = entry.String(key);
        if (!file.empty()) slot = KeepSprite(file);
    };
    part("ArmBack", ArmBack);
    part("ArmFront", ArmFront);
    part("Leg0", Leg0);
    part("Leg1", Leg1);
    part("Glove", Glove);
    loader.Refer(entry, "ArmorType", &ArmorType, "armour type");
}

void Helmet_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    EquipmentDefinition_BM::LoadContent(entry, loader);
    UseHeadEquipped = entry.Bool("UseHeadEquipped", UseHeadEquipped);
}

void Arrow_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    EquipmentDefinition_BM::LoadContent(entry, loader);
    // The template must be in the registry before the items are read, because the loader collects
    // the ones that can be referred to from there.
    loader.Refer(entry, "ArrowProjectile", &ArrowProjectile, "projectile template");
}
