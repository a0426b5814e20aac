#pragma once
// Keeps the menu's badges up to date: recomputes the heroes' and the airship's badges when the
// main menu shows and hides the heroes' around a level. The screens of the factories, the
// shop and the boost cards add their own badge refreshes to `OnMainMenuShow` and
// `OnNewGameStart`.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

class AbilityController_BM;
class AirshipDetail_BM;
class Artefact;
class Character_BM;
class CharactersRuntimeSet_BM;
class EquipmentDefinition;
class Factory_BM;
class Notification;
class PlayerInfo_BM;
class PlayerInfoPart_1_BM;
class PlayerInfoPart_2_BM;
class PotionValuable_BM;
class Shop_BM;

class NofiticationManager : public engine::Component {
public:
    static inline NofiticationManager* instance = nullptr;
    static void ResetStatics() { instance = nullptr; }

    CharactersRuntimeSet_BM* ActivePlayers = nullptr;  // the unlocked heroes
    // The hero window, its two pages with badges, and the badges on its page tabs (all optional).
    PlayerInfo_BM* PlayerInfo = nullptr;
    PlayerInfoPart_1_BM* PlayerInfoPart_1 = nullptr;
    PlayerInfoPart_2_BM* PlayerInfoPart_2 = nullptr;
    ::Notification* PlayerInfoNotification_Part1 = nullptr;  // stats page tab
    ::Notification* PlayerInfoNotification_Part2 = nullptr;  // equipment page tab
    AirshipDetail_BM* AirshipDetail = nullptr;  // optional: its levels follow the airship's badge
    Shop_BM* Shop = nullptr;                    // optional: the shop whose tab badge is kept here
    // The badges of screens built elsewhere, refreshed with the menu's.
    std::vector<std::function<void()>> OnMainMenuShow;
    std::vector<std::function<void()>> OnNewGameStart;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize() {}
    void MainMenuInit() { HidePlayersNotifications(true); }
    void MainMenuShow();
    void NewGameInit() { HidePlayersNotifications(true); }
    void NewGameStart();
    // That hero's badge, or every unlocked hero's when none is given.
    void RefreshPlayersNotifications(Character_BM* hero);
    void HidePlayersNotifications(bool immediately);
    // In the main menu only: the current airship's badge (a level above the one chosen waits),
    // and the detail window's levels while it is open.
    void RefreshAirshipNotifications();

    // The hero window's badges, only in the main menu. Each refreshes its page's badges while
    // the window is shown; with `refreshMenu` the menu badges follow, of every hero when
    // `toAll`, else of `hero`.
    void NotificationPlayerInfo_Part1(Character_BM* hero, bool refreshMenu, bool toAll);
    // The category is the equipment's (every category when none is given).
    void NotificationPlayerInfo_Part2(Character_BM* hero, const EquipmentDefinition* equipment, bool refreshMenu,
                                      bool toAll);
    // Abilities have no badge of their own: only the menu refresh.
    void NotificationPlayerInfo_Part3(Character_BM* hero, bool refreshMenu, bool toAll);

    // Listeners of the channels that change what the badges show.
    void ProductionStarted(Factory_BM* factory);
    void EquipmentUpgraded(EquipmentDefinition* equipment);
    void PotionDrunk(PotionValuable_BM* potion);
    void PotionUpgraded(PotionValuable_BM* potion);
    // Goods claimed from a factory: nothing during a level or a pause; otherwise the window's
    // stat and equipment badges, every hero's badge and the airship's.
    void ProductsClaimed(Factory_BM* factory);
    void AbilityUpgraded(AbilityController_BM* ability);
    void ArteactSlotSelected(Artefact* artefact);
    void PlayerInfoShown(Character_BM* hero);
    void PlayerInfoHideInit();
    // The ability detail closed: every hero's badge, as an upgrade in it may have changed them.
    void AbilityDetailHidden() { RefreshPlayersNotifications(nullptr); }
    // The shop tab's badge (also when the menu shows and when the shop has hidden).
    void RefreshShopNotifications();

private:
    Character_BM* WindowHero() const;  // the hero of the shown window, else none
    void RefreshMenu(Character_BM* hero, bool refreshMenu, bool toAll);
};
