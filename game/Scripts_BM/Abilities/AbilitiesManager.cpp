/*
 * Fills and looks up the list of live ability copies and drives the three menu slots. A firer asks
 * for a copy by template; the list is searched by Index first, so firers of one Index share state.
 * The slot methods skip slots that are not set.
 */
#include "Scripts_BM/Abilities/AbilitiesManager.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"

void AbilitiesManager::Initialize() {
    // From here on, the next request for any Index makes a fresh copy.
    AbilityInstances.clear();
    for (AbilityMenuSlot_BM* slot : {AbilityPlayer1, AbilityPlayer2, AbilityAirship})
        if (slot) slot->Initialize();
}

void AbilitiesManager::ShowMenuButtons() {
    const PlayersManager_BM* party = PlayersManager_BM::instance;
    auto hero = [party](std::size_t i) -> Character_BM* {
        return party && i < party->HeroInstances.size() ? party->HeroInstances[i] : nullptr;
    };
    // The counter advances even when a slot is missing, so the second slot stays paired with
    // HeroInstances[1].
    std::size_t i = 0;
    for (AbilityMenuSlot_BM* slot : {AbilityPlayer1, AbilityPlayer2}) {
        Character_BM* h = hero(i++);
        if (slot && h && h->CharacterStats && h->CharacterStats->Unlocked()) slot->Refresh(h, nullptr);
    }
    if (AbilityAirship) AbilityAirship->Refresh(nullptr, Globals_BM::actualAirship);
}

void AbilitiesManager::HideMenuButtons() {
    for (AbilityMenuSlot_BM* slot : {AbilityPlayer1, AbilityPlayer2, AbilityAirship})
        if (slot && slot->IsShown()) slot->Hide();
}

void AbilitiesManager::RefreshAllSlots() {
    for (AbilityMenuSlot_BM* slot : {AbilityPlayer1, AbilityPlayer2, AbilityAirship})
        if (slot && slot->IsShown()) slot->RefreshStats();
}

AbilityController_BM* AbilitiesManager::GetAbilityInstance(AbilityController_BM* abilityTemplate) {
    if (!abilityTemplate) return nullptr;
    for (AbilityController_BM* copy : AbilityInstances)
        if (copy->Index == abilityTemplate->Index) return copy;
    engine::GameObject* object = engine::GameObject::Instantiate(abilityTemplate->gameObject(), AbilitiesRoot);
    // Switched on explicitly, so the copy runs even if its template is kept inactive.
    object->SetActive(true);
    auto* copy = object->GetComponent<AbilityController_BM>();
    if (!copy) return nullptr;
    // Listed before Initialize, so a request for the same Index made during that call finds this
    // copy instead of making another.
    AbilityInstances.push_back(copy);
    copy->Initialize();
    return copy;
}
