/*
 * Creates test units once from CharacterTemplate; later calls only apply the definitions to them
 * again. The single unit in CharacterInstance is the one Start makes and the animation calls move,
 * while the grid in CharacterInstances is the one EquipEquipment dresses. The grid and the weapon
 * board are laid out from the same startX and startY, so they overlap when both are shown.
 */
#include "Scripts_BM/TestScenes/TEST_SCENE.h"

#include "Scripts/Localization/LocalisationInit.h"
#include "Scripts/SharedAssets/EquipmentDefinition.h"
#include "Scripts_BM/Characters/Attached/CharacterAnimation_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EnemyEquipmentGroups.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Helmet_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts/UI/HealthBar.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Gives null for a position outside the list, and returns the common base type so that armour,
// helmet and weapon fit in one loop. Positions count from 0: in a list of 3, position 2 is the
// last item and 3 gives null.
template <class T>
EquipmentDefinition* AtPosition(const std::vector<T*>& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(position)];
}
}  // namespace

void TEST_SCENE::Awake() {
    if (LocalisationInit) LocalisationInit->Initialize();
    EquipmentList.clear();
}

void TEST_SCENE::Start() {
    if (!GeneratedCharacter) return;
    GenerateOneCharacter();
    // The test items go on after GenerateOneCharacter has applied the definition, so they are
    // added to a unit that is already set up.
    if (CharacterInstance)
        for (EquipmentDefinition* item : TestEquipment)
            if (item) CharacterInstance->Equip(item, false);
}

void TEST_SCENE::GenerateOneCharacter() {
    if (!CharacterInstance && CharacterTemplate) {
        CharacterInstance = CharacterTemplate(CharacterRoot);
        if (CharacterInstance) CharacterInstance->Initialize();
    }
    if (CharacterInstance && GeneratedCharacter) CharacterInstance->RefreshDefinition(GeneratedCharacter, nullptr, true, true);
}

void TEST_SCENE::GenerateAllCharacters() {
    // The grid is made only while it is empty, so definitions added to the list afterwards get no
    // unit.
    if (CharacterInstances.empty() && CharacterTemplate) {
        float x = startX, y = startY;
        // A missing definition still gets a unit and a place, which keeps unit i paired with
        // definition i in the loop below.
        for (std::size_t i = 0; i < GeneratedCharacters.size(); ++i) {
            Character_BM* unit = CharacterTemplate(CharacterRoot);
            if (!unit) break;
            unit->Initialize();
            unit->transform().SetPosition({x, y, 0});
            if (unit->Target && unit->Target->HealthBar) unit->Target->HealthBar->gameObject().SetActive(false);
            CharacterInstances.push_back(unit);
            x += stepX;
            // With the default start and step a row holds 8 units, at x -6.5, -4.3 and so on to
            // 8.9; the next x, 11.1, is past 9, so the row below starts at y 3.5 - 2.8 = 0.7.
            if (x > 9.0f) {
                x = startX;
                y -= stepY;
            }
        }
    }
    // Both sizes are tested because the lists can differ in length, for example when the template
    // gave no unit and the grid stopped short.
    for (std::size_t i = 0; i < CharacterInstances.size() && i < GeneratedCharacters.size(); ++i) {
        if (!GeneratedCharacters[i]) continue;
        CharacterInstances[i]->RefreshDefinition(GeneratedCharacters[i], nullptr, true, true);
        CharacterInstances[i]->gameObject().SetActive(true);
    }
}

void TEST_SCENE::AnimWalk() {
    if (CharacterInstance && CharacterInstance->CharacterAnimation) CharacterInstance->CharacterAnimation->Walk();
}

void TEST_SCENE::AnimIdle() {
    if (CharacterInstance && CharacterInstance->CharacterAnimation) CharacterInstance->CharacterAnimation->Idle();
}

void TEST_SCENE::EquipEquipment() {
    for (Character_BM* unit : CharacterInstances) {
        const CharacterDefinition_BM* definition = unit ? unit->ActualDefinition() : nullptr;
        if (!definition) continue;
        // The class is used directly as a position from 0, so class 1 takes the second item of
        // each list and the cycle from 1 to 5 does not reach the first.
        for (EquipmentDefinition* item : {AtPosition(definition->AllowedArmor, equipmentClass),
                                          AtPosition(definition->AllowedHelmets, equipmentClass),
                                          AtPosition(definition->AllowedWeapons, equipmentClass)})
            if (item) unit->Equip(item, false);
    }
    // Moves on once per call, not per unit, so all units are dressed in the same class; it
    // advances even when there are no units.
    equipmentClass = equipmentClass >= 5 ? 1 : equipmentClass + 1;
}

void TEST_SCENE::ShowEquipment() {
    // The old icons go before the template and the groups are checked, so a call without either
    // just leaves the board empty.
    for (engine::GameObject* icon : EquipmentList)
        if (icon) engine::GameObject::Destroy(icon);
    EquipmentList.clear();
    if (!IconTemplate || !EnemyEquipmentGroups) return;
    float x = startX, y = startY;
    for (EquipmentDefinition_BM* weapon : EnemyEquipmentGroups->MeleeWeapons) {
        // A missing weapon is skipped before x moves, so it leaves no gap on the board.
        if (!weapon) continue;
        engine::GameObject* icon = engine::GameObject::Instantiate(*IconTemplate, CharacterRoot);
        icon->SetActive(true);
        icon->transform().SetPosition({x, y, 0});
        icon->transform().SetLocalRotation(-35.0f);
        icon->transform().SetLocalScale({0.9f, 0.9f, 1});
        if (auto* picture = icon->GetComponent<engine::SpriteRenderer>()) picture->sprite = weapon->Sprite;
        EquipmentList.push_back(icon);
        x += 1.6f;
        // From the default start a row holds 10 icons, at x -6.5 to 7.9; the next would stand at
        // 9.5, so it goes to the row below, 1.6 lower.
        if (x > 8.0f) {
            x = startX;
            y -= 1.6f;
        }
    }
}
