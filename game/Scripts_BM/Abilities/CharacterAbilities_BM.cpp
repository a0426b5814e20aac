/*
 * Keeps a unit's current ability template and passes fire and button requests on to the copy held
 * by AbilitiesManager. Initialize and EquipAbility both request the copy of a passive ability
 * early. State changes go to the connected button, if there is one.
 */
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"

#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Artefact.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "engine/core/GameObject.h"

void CharacterAbilities_BM::Initialize(CharacterControl* character) {
    Character = character;
    Character_BM = dynamic_cast<::Character_BM*>(character);
    EnsurePassiveCopy();
}

// The returned copy is ignored; the call is made for its effect. Without a manager nothing
// happens, and firing asks for the copy again.
void CharacterAbilities_BM::EnsurePassiveCopy() {
    if (actualAbility && actualAbility->Passive() && AbilitiesManager::instance)
        AbilitiesManager::instance->GetAbilityInstance(actualAbility);
}

// Death and movement are passed on to the button; other states leave it as it is.
void CharacterAbilities_BM::SetState(CHARACTER_STATE_BM state) {
    if (!abilityButton) return;
    if (state == CHARACTER_STATE_BM::Die)
        abilityButton->CharacterDied();
    else if (state == CHARACTER_STATE_BM::Moving)
        abilityButton->CheckAndBringOnline();
}

// Null unequips the ability. Otherwise the artefact's charge blueprint takes this unit as its
// hero, along with the artefact's icon, before the ability is switched.
void CharacterAbilities_BM::EquipAbility(::Artefact* artefact) {
    if (!artefact) {
        actualAbility = nullptr;
        return;
    }
    if (artefact->ChargeBlueprint) {
        artefact->ChargeBlueprint->SetBelongsToHero(Character_BM);
        artefact->ChargeBlueprint->Icon = artefact->Icon;
        artefact->ChargeBlueprint->IconName = artefact->IconName;
    }
    actualAbility = artefact->Ability;
    EnsurePassiveCopy();
}

void CharacterAbilities_BM::FireAbility(AbilityController_BM* abilityTemplate, int level) {
    if (!AbilitiesManager::instance) return;
    if (AbilityController_BM* copy = AbilitiesManager::instance->GetAbilityInstance(abilityTemplate))
        copy->FireAbility(Character_BM, nullptr, level);
}

void CharacterAbilities_BM::AbilityButtonDownHandler(AbilityController_BM* abilityTemplate, int level) {
    if (!AbilitiesManager::instance) return;
    if (AbilityController_BM* copy = AbilitiesManager::instance->GetAbilityInstance(abilityTemplate))
        copy->AbilityButtonDownHandler(Character_BM, nullptr, level);
}

// The button stays with the original unit. A copy starts without one until ConnectAbilityButton is
// called, so its state changes cannot drive the original's button.
void CharacterAbilities_BM::OnCloned(const engine::CloneMap& map) {
    Character_BM = map.Remap(Character_BM);
    abilityButton = nullptr;
}
