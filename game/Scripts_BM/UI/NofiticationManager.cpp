/*
 * Routes events that may change a badge to the heroes, the airship, the shop and the hero window.
 * Each listener asks WindowHero() whether the hero window is open, refreshes the page badges
 * concerned through the NotificationPlayerInfo methods, and refreshes the menu badges either
 * through their flags or by a direct call. Those page methods do nothing outside the main menu,
 * whereas RefreshPlayersNotifications has no such check, so its callers decide when it may run.
 */
#include "Scripts_BM/UI/NofiticationManager.h"

#include "Scripts_BM/Airship/AirshipDetail_BM.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Attached/CharacterTools_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "Scripts_BM/UI/CharacterNotification_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_2_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts_BM/Shop/Shop_BM.h"

namespace {
// A grade of 0 or less means nothing to announce and hides the badge; a positive grade also picks
// its colour.
void ShowGrade(::Notification* badge, int grade) {
    if (!badge) return;
    if (grade > 0)
        badge->Show(Helpers_BM::ColorForNotifGrade(grade));
    else
        badge->Hide(false);
}
}  // namespace

void NofiticationManager::MainMenuShow() {
    RefreshPlayersNotifications(nullptr);
    RefreshAirshipNotifications();
    RefreshShopNotifications();
    // Run after the manager's own badges; empty callbacks are skipped.
    for (auto& refresh : OnMainMenuShow)
        if (refresh) refresh();
}

void NofiticationManager::RefreshShopNotifications() {
    if (Shop) Shop->RefreshNotification();
}

void NofiticationManager::NewGameStart() {
    for (auto& hide : OnNewGameStart)
        if (hide) hide();
}

void NofiticationManager::RefreshPlayersNotifications(Character_BM* hero) {
    if (hero) {
        if (hero->CharacterTools) hero->CharacterTools->RefreshNotification();
        return;
    }
    if (!ActivePlayers) return;
    for (Character_BM* each : ActivePlayers->Collection)
        if (each && each->CharacterTools) each->CharacterTools->RefreshNotification();
}

void NofiticationManager::RefreshAirshipNotifications() {
    Airship_BM* airship = Globals_BM::actualAirship;
    if (Globals::ActualGameState != GAME_STATE::MAIN_MENU || !airship) return;
    airship->RefreshNotification();
    // The level overview is redrawn after the airship's own badge, and only while its window is
    // open.
    if (AirshipDetail && AirshipDetail->IsShown()) AirshipDetail->RefreshLevelsOverview();
}

void NofiticationManager::HidePlayersNotifications(bool immediately) {
    if (!ActivePlayers) return;
    for (Character_BM* each : ActivePlayers->Collection)
        if (each && each->CharacterTools && each->CharacterTools->Notification)
            each->CharacterTools->Notification->Hide(immediately);
}

Character_BM* NofiticationManager::WindowHero() const {
    return PlayerInfo && PlayerInfo->IsShown() ? PlayerInfo->Player() : nullptr;
}

void NofiticationManager::RefreshMenu(Character_BM* hero, bool refreshMenu, bool toAll) {
    // Null stands for every hero in the call below, so `toAll` simply drops the hero. A null
    // `hero` without `toAll` therefore refreshes everyone as well.
    if (refreshMenu) RefreshPlayersNotifications(toAll ? nullptr : hero);
}

void NofiticationManager::NotificationPlayerInfo_Part1(Character_BM* hero, bool refreshMenu, bool toAll) {
    if (Globals::ActualGameState != GAME_STATE::MAIN_MENU) return;
    // The open window is only a condition here: the grade is computed for the `hero` passed in.
    // Callers in this class pass the window's own hero, which keeps the tab badge in line with the
    // page on display.
    if (hero && WindowHero()) {
        ShowGrade(PlayerInfoNotification_Part1,
                  hero->CharacterTools ? hero->CharacterTools->CharacterNotificationPotion() : 0);
        if (PlayerInfoPart_1) PlayerInfoPart_1->RefreshStatsNotification();
    }
    RefreshMenu(hero, refreshMenu, toAll);
}

void NofiticationManager::NotificationPlayerInfo_Part2(Character_BM* hero, const EquipmentDefinition* equipment,
                                                       bool refreshMenu, bool toAll) {
    if (Globals::ActualGameState != GAME_STATE::MAIN_MENU) return;
    if (hero && WindowHero()) {
        const EQUIPMENT_CATEGORIES category = PlayerInfoPart_2_BM::GetEquipmentCategory(equipment);
        // Wings have no grade on this tab, and a hero without CharacterTools has nothing to
        // compute one from; both give 0, which hides the badge.
        const int grade = category == EQUIPMENT_CATEGORIES::WINGS || !hero->CharacterTools
                              ? 0
                              : hero->CharacterTools->CharacterNotificationEquipment(category);
        ShowGrade(PlayerInfoNotification_Part2, grade);
        if (PlayerInfoPart_2) PlayerInfoPart_2->RefreshEquipmentCategoryNotifications(equipment);
    }
    RefreshMenu(hero, refreshMenu, toAll);
}

void NofiticationManager::NotificationPlayerInfo_Part3(Character_BM* hero, bool refreshMenu, bool toAll) {
    if (Globals::ActualGameState != GAME_STATE::MAIN_MENU) return;
    RefreshMenu(hero, refreshMenu, toAll);
}

// The page calls pass false for `refreshMenu` because the single refresh at the end already covers
// every hero. That refresh runs even when the window is closed.
void NofiticationManager::ProductionStarted(Factory_BM*) {
    if (Character_BM* hero = WindowHero()) {
        NotificationPlayerInfo_Part1(hero, false, false);
        NotificationPlayerInfo_Part2(hero, nullptr, false, false);
        NotificationPlayerInfo_Part3(hero, false, false);
    }
    RefreshPlayersNotifications(nullptr);
}

// Only the window hero's menu badge follows; with the window closed nothing is refreshed.
void NofiticationManager::EquipmentUpgraded(EquipmentDefinition* equipment) {
    if (Character_BM* hero = WindowHero()) NotificationPlayerInfo_Part2(hero, equipment, true, false);
}

// Unlike an equipment upgrade, this passes `toAll`, so every hero's menu badge is recomputed,
// though still only while the hero window is open.
void NofiticationManager::PotionDrunk(PotionValuable_BM*) {
    if (Character_BM* hero = WindowHero()) NotificationPlayerInfo_Part1(hero, true, true);
}

void NofiticationManager::PotionUpgraded(PotionValuable_BM* potion) { PotionDrunk(potion); }

void NofiticationManager::ProductsClaimed(Factory_BM*) {
    if (Globals::ActualGameState == GAME_STATE::GAME_ON || Globals::ActualGameState == GAME_STATE::GAME_PAUSED) return;
    if (Character_BM* hero = WindowHero()) {
        NotificationPlayerInfo_Part1(hero, false, false);
        NotificationPlayerInfo_Part2(hero, nullptr, false, false);
    }
    RefreshPlayersNotifications(nullptr);
    // Needs no state check here, as the method itself returns outside the main menu.
    RefreshAirshipNotifications();
}

void NofiticationManager::AbilityUpgraded(AbilityController_BM*) {
    if (Character_BM* hero = WindowHero()) NotificationPlayerInfo_Part3(hero, true, true);
}

void NofiticationManager::ArteactSlotSelected(Artefact*) {
    if (Character_BM* hero = WindowHero()) NotificationPlayerInfo_Part3(hero, true, true);
}

// The argument is ignored and the hero is read from the window, so the window must already count
// as shown when this runs; otherwise nothing is refreshed.
void NofiticationManager::PlayerInfoShown(Character_BM*) {
    Character_BM* hero = WindowHero();
    if (!hero) return;
    NotificationPlayerInfo_Part1(hero, false, false);
    NotificationPlayerInfo_Part2(hero, nullptr, false, false);
    NotificationPlayerInfo_Part3(hero, false, false);
    RefreshPlayersNotifications(hero);
}

// Hides the two tab badges directly instead of computing a grade, because the page methods depend
// on a shown window. The menu badges of all heroes are then brought up to date.
void NofiticationManager::PlayerInfoHideInit() {
    for (::Notification* badge : {PlayerInfoNotification_Part1, PlayerInfoNotification_Part2})
        if (badge) badge->Hide(false);
    RefreshPlayersNotifications(nullptr);
}
