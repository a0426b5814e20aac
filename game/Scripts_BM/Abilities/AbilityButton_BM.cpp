#include "Scripts_BM/Abilities/AbilityButton_BM.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"

void AbilityButton_BM::NewGameInit(Character_BM* _hero, Airship_BM* _airship) {
    Hero = nullptr;
    Airship = nullptr;
    Cooldown = -1.0f;
    const bool unlocked = _hero && _hero->CharacterStats && _hero->CharacterStats->Unlocked();
    if (unlocked) {
        Hero = _hero;
        if (_hero->CharacterAbilities) {
            if (const AbilityController_BM* ability = _hero->CharacterAbilities->ActualAbility())
                Cooldown = ability->Cooldown;
            _hero->CharacterAbilities->ConnectAbilityButton(this);
        }
        return;
    }
    Airship = _airship;
}
