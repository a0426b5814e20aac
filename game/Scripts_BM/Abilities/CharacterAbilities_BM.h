#pragma once
// The unit's ability holder: the ability of its equipped artefact (or the one it starts
// with), the in-level button bound to it, and the firing through the shared ability copies.

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"

class AbilityButton_BM;
class AbilityController_BM;
class Artefact;
class Character_BM;

class CharacterAbilities_BM : public AbstractCharacterScript {
public:
    AbilityController_BM* actualAbility = nullptr;  // a template, never a live copy
    ::Character_BM* Character_BM = nullptr;

    AbilityController_BM* ActualAbility() const { return actualAbility; }
    AbilityButton_BM* AbilityButton() const { return abilityButton; }

    void Initialize(CharacterControl* character) override;
    void ConnectAbilityButton(AbilityButton_BM* button) { abilityButton = button; }
    void DisconnectAbilityButton() { abilityButton = nullptr; }
    void SetState(CHARACTER_STATE_BM state);
    void EquipAbility(::Artefact* artefact);
    void FireAbility(AbilityController_BM* abilityTemplate, int level);
    void AbilityButtonDownHandler(AbilityController_BM* abilityTemplate, int level);

    void OnCloned(const engine::CloneMap& map) override;

private:
    // A passive ability has no button: its copy must exist before anybody fires it.
    void EnsurePassiveCopy();

    AbilityButton_BM* abilityButton = nullptr;
};
