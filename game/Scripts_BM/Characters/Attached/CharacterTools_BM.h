#pragma once
// A unit's small extras: the walking trail, the items a hero may wear per category and the
// hero's badge, whose grade says that a better item (2), an upgrade (1) or a stat raise (3)
// is waiting. Higher grades win.

#include <vector>

#include "Scripts/Characters/CharacterScripts/CharacterTools.h"
#include "Scripts_BM/Variables/EQUIPMENT_CATEGORIES.h"

class Character_BM;
class CharacterNotification_BM;
class EquipmentDefinition_BM;
namespace engine { class ParticleEffect; }

class CharacterTools_BM : public CharacterTools {
public:
    engine::ParticleEffect* EffectWalkPS = nullptr;         // optional
    CharacterNotification_BM* Notification = nullptr;       // optional
    int sortingOrderIndex = 0;
    ::Character_BM* Character_BM = nullptr;

    int SortingOrderIndex() const { return sortingOrderIndex; }
    void SetSortingOrderIndex(int value) { sortingOrderIndex = value; }

    void Initialize(CharacterControl* character) override;
    void Deactivate() {}
    void StartMoveTrail();
    void StopMoveTrail();
    // The definition's allowed items of the category, with the item now in that slot.
    std::vector<EquipmentDefinition_BM*> GetAllowedEquipment(EQUIPMENT_CATEGORIES category,
                                                             EquipmentDefinition_BM*& equippedEquipment) const;
    int CharacterNotificationEquipmentCategory(EQUIPMENT_CATEGORIES category) const;
    // NONE: the highest grade over weapon, helmet, shield, armour and arrow.
    int CharacterNotificationEquipment(EQUIPMENT_CATEGORIES category) const;
    int CharacterNotificationPotion() const;
    int CharacterNotificationAbilities() const { return 0; }
    void RefreshNotification();
};
