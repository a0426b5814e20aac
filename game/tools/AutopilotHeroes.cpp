// What the autopilot does with the heroes, tapping through the pointer path as a player
// does: it fires their abilities from the in-level buttons as soon as they are ready, and in
// the main menu it looks after the first hero in the hero window and the ability detail.

#include <cmath>

#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityDetail.h"
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_2_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

namespace {

// How far ahead of its hero the nearest enemy is when the autopilot fires an ability.
constexpr float AbilityReach = 4.0f;

bool EnemyWithin(const CharactersRuntimeSet_BM* enemies, const Character_BM& hero, float reach) {
    if (!enemies) return false;
    const float x = hero.transform().position().x;
    for (const Character_BM* enemy : enemies->Collection)
        if (enemy && enemy->IsAlive() && enemy->transform().position().x - x <= reach) return true;
    return false;
}

// Whether an enemy stands where the airship's bomb comes down: just ahead of the airship.
bool EnemyBelowAirship(const CharactersRuntimeSet_BM* enemies) {
    if (!enemies || !Globals_BM::IsAirshipAvailableAndAlive()) return false;
    const float x = Globals_BM::actualAirship->ActualInstance()->AbilityOrigin().x;
    for (const Character_BM* enemy : enemies->Collection)
        if (enemy && enemy->IsAlive() && std::fabs(enemy->transform().position().x - (x + 1.0f)) < 1.5f) return true;
    return false;
}

}  // namespace

void Autopilot::UseAbilities() {
    if (!useAbilities || Globals::ActualGameState != GAME_STATE::GAME_ON || !InGameMenu_BM::instance) return;
    const InGameMenu_BM& menu = *InGameMenu_BM::instance;
    const CharactersRuntimeSet_BM* enemies = game_.assets().activeEnemies;
    for (AbilityButton_BM* button : {menu.AbilityButtonHero1, menu.AbilityButtonHero2, menu.AbilityButtonAirship}) {
        if (!button || !button->IsShown() || !button->IsReady() || !button->FireButton) continue;
        if (!button->FireButton->interactable) continue;
        // A simple player fires when the wave is close, not into an empty field.
        if (button->AssignedHero && !EnemyWithin(enemies, *button->AssignedHero, AbilityReach)) continue;
        if (button->AssignedAirship && !EnemyBelowAirship(enemies)) continue;
        game_.Tap(*button->FireButton);
    }
}

namespace {

bool Usable(const engine::Button* button) {
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

}  // namespace

// The errand, a step a frame: open the first hero's window; raise a stat it can pay for
// (resource first, else a potion); on the gear page wear a found weapon of a higher class;
// close; open the hero's ability and upgrade it when the price is held; close. A step that
// waits too long ends the errand, so the menu is never held up for good.
void Autopilot::UseHeroWindow() {
    const long long now = game_.engine().frameCount();
    if (heroStep_ == 0) {
        if (!menuShown_ || Globals::ActualGameState != GAME_STATE::MAIN_MENU || heroErrandVisit_ == menuShownFrame_)
            return;
        heroErrandVisit_ = menuShownFrame_;
        heroStep_ = 1;
        heroStepFrame_ = now;
    }
    auto next = [&](int step) {
        heroStep_ = step;
        heroStepFrame_ = now;
    };
    auto waitedTooLong = [&](long long frames) {
        if (now - heroStepFrame_ <= frames) return false;
        heroStep_ = 0;
        return true;
    };
    const PlayersManager_BM* party = PlayersManager_BM::instance;
    Character_BM* hero = party && !party->HeroInstances.empty() ? party->HeroInstances.front() : nullptr;
    PlayerInfo_BM* window = PlayerInfo_BM::instance;
    if (!hero || !window || !hero->PlayerInfoButton || !hero->PlayerInfoButton->Button) {
        heroStep_ = 0;
        return;
    }
    auto* heroPage = dynamic_cast<PlayerInfoPart_1_BM*>(window->PlayerInfoParts.empty() ? nullptr : window->PlayerInfoParts[0]);
    auto* gearPage = dynamic_cast<PlayerInfoPart_2_BM*>(window->PlayerInfoParts.size() < 2 ? nullptr : window->PlayerInfoParts[1]);
    switch (heroStep_) {
        case 1:  // the button over the hero
            if (hero->PlayerInfoButton->PlayerInfoButtonCanvas->enabled() && game_.Tap(*hero->PlayerInfoButton->Button))
                next(2);
            else
                waitedTooLong(300);
            return;
        case 2:  // the window opens on its hero page
            if (window->IsShown() && !window->InProcess) {
                if (window->ActualPart() != 0 && !window->HeroStatsCategories.empty())
                    game_.Tap(*window->HeroStatsCategories[0]->MainButton);
                next(3);
            } else {
                waitedTooLong(120);
            }
            return;
        case 3:  // a stat it can pay for
            if (now - heroStepFrame_ < 10) return;
            if (heroPage)
                for (InstantHeroStat* row : {heroPage->HeroStatCON, heroPage->HeroStatSTR}) {
                    if (row && Usable(row->RaiseStatButton) && game_.Tap(*row->RaiseStatButton)) break;
                    if (row && Usable(row->RaiseStatButtonPotion) && game_.Tap(*row->RaiseStatButtonPotion)) break;
                }
            next(4);
            return;
        case 4: {  // a better weapon, once a drunk potion has landed
            if (heroPage && heroPage->DrinkCovered()) return;
            if (window->ActualPart() != 1 && window->HeroStatsCategories.size() > 1) {
                if (!game_.Tap(*window->HeroStatsCategories[1]->MainButton)) waitedTooLong(120);
                heroStepFrame_ = now;
                return;
            }
            if (now - heroStepFrame_ < 20) return;
            if (gearPage) {
                const Weapon_BM* worn = hero->EquippedWeapon();
                const int wornClass = worn ? worn->Class : 0;
                const EquipmentSlot_BM* best = nullptr;
                for (const EquipmentSlot_BM& slot : gearPage->Slots)
                    if (slot.Item && slot.Item->Class > (best ? best->Item->Class : wornClass)) best = &slot;
                if (best && Usable(best->Button) && game_.Tap(*best->Button) && Usable(gearPage->EquipButton))
                    game_.Tap(*gearPage->EquipButton);
            }
            if (window->MenuWindow && window->MenuWindow->CloseButton) game_.Tap(*window->MenuWindow->CloseButton);
            next(5);
            return;
        }
        case 5:  // closed; the hero's ability
            if (window->IsShown()) {
                waitedTooLong(120);
                return;
            }
            if (AbilitiesManager::instance && AbilitiesManager::instance->AbilityPlayer1 &&
                AbilitiesManager::instance->AbilityPlayer1->IsShown() &&
                game_.Tap(*AbilitiesManager::instance->AbilityPlayer1->SlotButton))
                next(6);
            else
                heroStep_ = 0;
            return;
        case 6: {  // the detail opens; upgrade when the price is held
            AbilityDetail* detail = AbilityDetail::instance;
            if (!detail || !detail->MenuWindow) {
                heroStep_ = 0;
                return;
            }
            if (!detail->MenuWindow->IsShown() || now - heroStepFrame_ < 30) {
                waitedTooLong(120);
                return;
            }
            if (Usable(detail->UpgradeButton)) game_.Tap(*detail->UpgradeButton);
            next(7);
            return;
        }
        case 7: {  // closed once the upgrade's cover lifts
            AbilityDetail* detail = AbilityDetail::instance;
            if (detail && detail->MenuWindow && detail->MenuWindow->IsShown()) {
                if (!detail->CoverShown() && detail->MenuWindow->CloseButton) game_.Tap(*detail->MenuWindow->CloseButton);
                waitedTooLong(300);
                return;
            }
            heroStep_ = 0;
            return;
        }
        default: heroStep_ = 0; return;
    }
}
