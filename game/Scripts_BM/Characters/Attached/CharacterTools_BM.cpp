/*
 * Grades how much a unit's gear and potions call for the player's attention and shows the result
 * as a coloured mark. GetAllowedEquipment supplies the candidates and the worn item, the category
 * grades are built on that, and RefreshNotification takes the highest of the equipment and potion
 * grades. Nothing is cached, so the mark changes only when RefreshNotification is called again
 * after a change of gear or stats.
 */
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"

#include <algorithm>
#include <string>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Arrow_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Shield_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/CharacterNotification_BM.h"
#include "engine/render/ParticleEffect.h"

namespace {
// A vector of derived pointers does not convert to a vector of base pointers, though each pointer
// does, so the pointers are copied one by one. The items themselves are not copied.
template <class T> std::vector<EquipmentDefinition_BM*> AsItems(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}
}  // namespace

void CharacterTools_BM::Initialize(CharacterControl* character) {
    CharacterTools::Initialize(character);
    Character_BM = dynamic_cast<::Character_BM*>(character);
    if (Notification) Notification->Initialize();
}

void CharacterTools_BM::StartMoveTrail() {
    if (EffectWalkPS) EffectWalkPS->Play();
}

void CharacterTools_BM::StopMoveTrail() {
    if (EffectWalkPS) EffectWalkPS->Stop();
}

std::vector<EquipmentDefinition_BM*> CharacterTools_BM::GetAllowedEquipment(
    EQUIPMENT_CATEGORIES category, EquipmentDefinition_BM*& equippedEquipment) const {
    // Cleared first, so that an early return does not leave the caller's old value in place. A
    // unit without a definition reports no worn item even if it wears one.
    equippedEquipment = nullptr;
    const CharacterDefinition_BM* def = Character_BM ? Character_BM->ActualDefinition() : nullptr;
    const CharacterEquip_BM* equip = Character_BM ? Character_BM->CharacterEquip : nullptr;
    if (!def) return {};
    switch (category) {
        case EQUIPMENT_CATEGORIES::WEAPON:
            equippedEquipment = equip ? equip->EquippedWeapon() : nullptr;
            return AsItems(def->AllowedWeapons);
        case EQUIPMENT_CATEGORIES::ARMOR:
            equippedEquipment = equip ? equip->EquippedArmor() : nullptr;
            return AsItems(def->AllowedArmor);
        case EQUIPMENT_CATEGORIES::SHIELD:
            equippedEquipment = equip ? equip->EquippedShield() : nullptr;
            return AsItems(def->AllowedShields);
        case EQUIPMENT_CATEGORIES::HELMET:
            equippedEquipment = equip ? equip->EquippedHelmet() : nullptr;
            return AsItems(def->AllowedHelmets);
        case EQUIPMENT_CATEGORIES::ARROW:
            equippedEquipment = equip ? equip->EquippedArrow() : nullptr;
            return AsItems(def->AllowedArrows);
        // NONE ends up here too and yields an empty list.
        default: return {};
    }
}

// Gives 2 when a better item has been found and is waiting, 1 when the worn item can be upgraded
// at once, and 0 otherwise.
int CharacterTools_BM::CharacterNotificationEquipmentCategory(EQUIPMENT_CATEGORIES category) const {
    EquipmentDefinition_BM* equipped = nullptr;
    const std::vector<EquipmentDefinition_BM*> allowed = GetAllowedEquipment(category, equipped);
    // An empty slot counts as class 0, so a found item of class 1 already beats it. With class 2
    // worn, another class 2 item does not count but class 3 does.
    const int equippedClass = equipped ? equipped->Class : 0;
    for (const EquipmentDefinition_BM* item : allowed)
        if (item && item->Found() && item->Icon && !item->Equipped(Character_BM) && item->Class > equippedClass)
            return 2;
    if (!equipped) return 0;
    std::string key;
    bool hide = false;
    // key and hide are there only because the call fills them; the grade rests on the returned
    // value.
    return equipped->CanBeInstantlyUpgraded(key, hide) ? 1 : 0;
}

int CharacterTools_BM::CharacterNotificationEquipment(EQUIPMENT_CATEGORIES category) const {
    // NONE stands for the five categories in the loop below and gives the highest grade among
    // them.
    if (category != EQUIPMENT_CATEGORIES::NONE) return std::max(0, CharacterNotificationEquipmentCategory(category));
    int grade = 0;
    for (EQUIPMENT_CATEGORIES each : {EQUIPMENT_CATEGORIES::WEAPON, EQUIPMENT_CATEGORIES::HELMET,
                                      EQUIPMENT_CATEGORIES::SHIELD, EQUIPMENT_CATEGORIES::ARMOR,
                                      EQUIPMENT_CATEGORIES::ARROW})
        grade = std::max(grade, CharacterNotificationEquipmentCategory(each));
    return grade;
}

int CharacterTools_BM::CharacterNotificationPotion() const {
    const CharacterDefinition_BM* def = Character_BM ? Character_BM->ActualDefinition() : nullptr;
    const int potion = def && def->StatsPotion ? def->StatsPotion->Notification() : 0;
    const CharacterStats* stats = Character_BM ? Character_BM->CharacterStats : nullptr;
    // A stat that can be raised lifts the grade to 3 whatever the potion says, so a potion grade
    // of 1 with CanRaiseCON true returns 3.
    if (potion == 3 || (stats && (stats->CanRaiseCON() || stats->CanRaiseSTR()))) return 3;
    return std::max(0, potion);
}

void CharacterTools_BM::RefreshNotification() {
    if (!Notification) return;
    const int equipmentGrade = CharacterNotificationEquipment(EQUIPMENT_CATEGORIES::NONE);
    const int potionGrade = equipmentGrade <= 2 ? CharacterNotificationPotion() : 0;
    if (potionGrade <= 2) (void)CharacterNotificationAbilities();
    // Equipment 2 with potion 3 shows the colour for 3; only when both are 0 is the mark hidden.
    const int grade = std::max({equipmentGrade, potionGrade, 0});
    if (grade <= 0)
        Notification->Hide(false);
    else
        Notification->Show(Helpers_BM::ColorForNotifGrade(grade));
}
