#pragma once
// A developer scene for units and their equipment: one unit or a grid of every listed
// definition, walked, stood, dressed class by class, and a board of the enemies' melee weapons.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine
class Character_BM;
class CharacterDefinition;
class EnemyEquipmentGroups;
class EquipmentDefinition;
class LocalisationInit;

class TEST_SCENE : public engine::Component {
public:
    ::LocalisationInit* LocalisationInit = nullptr;  // optional
    CharacterDefinition* GeneratedCharacter = nullptr;
    std::vector<CharacterDefinition*> GeneratedCharacters;
    engine::Transform* CharacterRoot = nullptr;
    // Makes one unit object under the root (the scene's unit template, wired); none: no units.
    std::function<Character_BM*(engine::Transform*)> CharacterTemplate;
    float startX = -6.5f;
    float startY = 3.5f;
    float stepX = 2.2f;
    float stepY = 2.8f;
    engine::GameObject* IconTemplate = nullptr;  // carries a sprite renderer; copied per icon
    ::EnemyEquipmentGroups* EnemyEquipmentGroups = nullptr;
    std::vector<EquipmentDefinition*> TestEquipment;

    std::vector<Character_BM*> CharacterInstances;
    std::vector<engine::GameObject*> EquipmentList;
    Character_BM* CharacterInstance = nullptr;
    int equipmentClass = 1;

    void Awake() override;
    void Start() override;
    void GenerateOneCharacter();
    void GenerateAllCharacters();
    void AnimWalk();
    void AnimIdle();
    // Armour, helmet and weapon at position `equipmentClass` of each unit's allowed lists (a
    // list too short for it leaves that slot); the class then goes 1, 2, 3, 4, 5, 1, ...
    void EquipEquipment();
    void ShowEquipment();
    void ShowHideBody() {}
    void TestDialog() {}
};
