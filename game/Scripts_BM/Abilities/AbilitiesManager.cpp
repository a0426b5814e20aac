#include "Scripts_BM/Abilities/AbilitiesManager.h"

#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "engine/core/GameObject.h"

void AbilitiesManager::Initialize() { AbilityInstances.clear(); }

AbilityController_BM* AbilitiesManager::GetAbilityInstance(AbilityController_BM* abilityTemplate) {
    if (!abilityTemplate) return nullptr;
    for (AbilityController_BM* copy : AbilityInstances)
        if (copy->Index == abilityTemplate->Index) return copy;
    engine::GameObject* object = engine::GameObject::Instantiate(abilityTemplate->gameObject(), AbilitiesRoot);
    object->SetActive(true);
    auto* copy = object->GetComponent<AbilityController_BM>();
    if (!copy) return nullptr;
    AbilityInstances.push_back(copy);
    copy->Initialize();
    return copy;
}
