#include "Scripts_BM/Characters/Attached/CharacterEquip_BM.h"

#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"

void CharacterEquip_BM::Initialize(CharacterControl* character) { Character = character; }

void CharacterEquip_BM::EquipSet(const CharacterDefinition_BM& definition) {
    HasWeapon = definition.AttackType != ATTACK_TYPE::NONE;
    WeaponAttackType = HasWeapon ? definition.AttackType : ATTACK_TYPE::NONE;
    WeaponBasicRange = HasWeapon ? definition.AttackRange : 0.0f;
}
