// What the autopilot does with the heroes: it fires their abilities from the in-level
// buttons as soon as they are ready, tapping them through the pointer path.

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "engine/ui/Button.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

void Autopilot::UseAbilities() {
    if (!useAbilities || Globals::ActualGameState != GAME_STATE::GAME_ON || !InGameMenu_BM::instance) return;
    const InGameMenu_BM& menu = *InGameMenu_BM::instance;
    for (AbilityButton_BM* button : {menu.AbilityButtonHero1, menu.AbilityButtonHero2, menu.AbilityButtonAirship}) {
        if (!button || !button->IsShown() || !button->IsReady() || !button->FireButton) continue;
        if (!button->FireButton->interactable) continue;
        game_.Tap(*button->FireButton);
    }
}
