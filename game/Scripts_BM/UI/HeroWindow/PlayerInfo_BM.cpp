/*
 * Runs the hero window: it lays its pages side by side on a strip, slides the strip to the chosen
 * page, and passes the hero and the game's notices on to the pages. Tabs and arrows both set
 * actualPart and then call MoveToActualPart, which updates arrows, highlight, active page and
 * strip position together. Opening runs from Show through the menu window to AfterShow, and
 * closing from Hide to AfterHide; isShown and InProcess record where the window stands in that
 * cycle. The base page's shared bodies and the tab's behaviour are here as well.
 */
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"

#include "Scripts/SharedAssets/Events/CharacterEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/Stats/PlayerStats_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_BM.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// --- Page base

void PlayerInfoPart_BM::Initialize(engine::Vec2 position, PlayerInfo_BM* window) {
    PlayerInfo = window;
    if (rt) rt->anchoredPosition = position;
}

void PlayerInfoPart_BM::RefreshUponShow(Character_BM* hero) {
    player = hero;
    // A null CharacterStats also gives null here, so pages must test PlayerStats before use even
    // when there is a hero.
    PlayerStats = hero ? dynamic_cast<PlayerStats_BM*>(hero->CharacterStats) : nullptr;
}

bool PlayerInfoPart_BM::WindowShown() const { return PlayerInfo && PlayerInfo->IsShown(); }

// --- Tab

void HeroStatsCategory::Tapped(bool immediately) {
    if (!playerInfo) return;
    // The page index must be stored first, because MoveToActualPart takes its target from
    // actualPart alone.
    playerInfo->actualPart = PartIndex;
    playerInfo->MoveToActualPart(immediately);
}

// Status only decides whether the tab can be tapped; its background stays visible either way, so
// the row does not vanish while the window opens or closes.
void HeroStatsCategory::SetStatus(bool status) {
    if (MainButton) MainButton->interactable = status;
    if (BgrImage) BgrImage->SetEnabled(true);
}

// --- Window

void PlayerInfo_BM::Initialize() {
    const float w = MaskRT ? MaskRT->sizeDelta.x : 0.0f;
    if (PlayerInfoParts.size() > 0 && PlayerInfoParts[0]) PlayerInfoParts[0]->Initialize({-w, 0.0f}, this);
    if (PlayerInfoParts.size() > 1 && PlayerInfoParts[1]) PlayerInfoParts[1]->Initialize({0.0f, 0.0f}, this);
    // Page k lies at (k - 1) x w on the strip, so the abilities page sits right of the others.
    if (PlayerInfoParts.size() > 2 && PlayerInfoParts[2]) PlayerInfoParts[2]->Initialize({w, 0.0f}, this);
    // Tabs receive the window before the first one is tapped, since Tapped does nothing while
    // playerInfo is null. They are then disabled until AfterShow.
    for (HeroStatsCategory* tab : HeroStatsCategories)
        if (tab) tab->Initialize(this);
    if (!HeroStatsCategories.empty() && HeroStatsCategories[0]) HeroStatsCategories[0]->Tapped(true);
    SetPartIndicatorStatus(false);
}

void PlayerInfo_BM::Show(Character_BM* hero) {
    // A call made while the window is still opening is ignored, so the hero cannot change halfway
    // through.
    if (InProcess) return;
    PreviousPlayer = player;
    player = hero;
    RefreshUponShow();
    NavigationRefresh();
    // With the window already open, asking for the same hero closes it, so a repeated tap works as
    // a toggle. Another hero only swaps the contents, and the finished event is raised at once
    // because no opening follows that would raise it.
    if (isShown) {
        if (hero == PreviousPlayer)
            Hide();
        else if (PlayerInfoShowFinishedEvent)
            PlayerInfoShowFinishedEvent->Raise(hero);
        return;
    }
    isShown = true;
    InProcess = true;
    if (MenuWindow) MenuWindow->Show(0.0f);
}

void PlayerInfo_BM::ShowVariant(int tab, Character_BM* hero) {
    // The tab is chosen before Show so that the title set during its refresh belongs to the
    // requested page.
    if (tab < static_cast<int>(HeroStatsCategories.size()) && HeroStatsCategories[static_cast<std::size_t>(tab)])
        HeroStatsCategories[static_cast<std::size_t>(tab)]->Tapped(true);
    Show(hero);
}

void PlayerInfo_BM::Show_PART_POTIONS(Character_BM* hero) { ShowVariant(0, hero); }
void PlayerInfo_BM::Show_PART_EQUIPMENT(Character_BM* hero) { ShowVariant(1, hero); }
void PlayerInfo_BM::Show_PART_ABILITIES(Character_BM* hero) { ShowVariant(2, hero); }

void PlayerInfo_BM::Hide() {
    if (PlayerInfoHideInitEvent) PlayerInfoHideInitEvent->Raise();
    // Tabs are switched off at the start of closing, while isShown stays true until AfterHide;
    // notices arriving in between still reach the pages.
    SetPartIndicatorStatus(false);
    for (PlayerInfoPart_BM* part : PlayerInfoParts)
        if (part) part->Hide();
    if (MenuWindow) MenuWindow->Hide();
}

void PlayerInfo_BM::ButtonTapped(int direction) {
    // There is no clamp here: the range is kept by NavigationRefresh, which hides the arrow that
    // would lead past the first or last page.
    actualPart += direction;
    MoveToActualPart(false);
}

void PlayerInfo_BM::BeforeShowingWindow() {
    if (MenuMainButtonMain) MenuMainButtonMain->HideMenuItems();
    // The menu's ability slots would lie over the window and open their detail under it.
    if (AbilitiesManager::instance) AbilitiesManager::instance->HideMenuButtons();
}

void PlayerInfo_BM::AfterShow() {
    InProcess = false;
    SetPartIndicatorStatus(true);
    if (PlayerInfoShowFinishedEvent) PlayerInfoShowFinishedEvent->Raise(player);
}

void PlayerInfo_BM::AfterHide() {
    isShown = false;
    InProcess = false;
    if (PlayerInfoHiddenEvent) PlayerInfoHiddenEvent->Raise();
    if (MenuMainButtonMain) MenuMainButtonMain->PlayerInfoHiding();
    // The ability buttons hidden before showing return only if the main menu is active at this
    // point.
    if (MenuMainButtonMain && MenuMainButtonMain->active && AbilitiesManager::instance)
        AbilitiesManager::instance->ShowMenuButtons();
}

void PlayerInfo_BM::ProductionStarted(Factory_BM*) {
    // A notice to a closed window can be dropped because the next Show refreshes the pages anyway.
    // The same holds for the notices below.
    if (!isShown) return;
    for (PlayerInfoPart_BM* part : PlayerInfoParts)
        if (part) part->ProductionStarted();
}

void PlayerInfo_BM::ProductionFinished(Factory_BM*) {
    if (!isShown) return;
    for (PlayerInfoPart_BM* part : PlayerInfoParts)
        if (part) part->ProductionFinished();
}

void PlayerInfo_BM::ProductsClaimed() {
    if (!isShown) return;
    for (PlayerInfoPart_BM* part : PlayerInfoParts)
        if (part) part->ProductsClaimed();
}

void PlayerInfo_BM::EquipmentEquipped(EquipmentDefinition* equipment) {
    if (!isShown) return;
    for (PlayerInfoPart_BM* part : PlayerInfoParts)
        if (part) part->EquipmentEquipped(equipment);
}

void PlayerInfo_BM::EquipmentUpgraded(EquipmentDefinition* equipment) {
    if (!isShown) return;
    for (PlayerInfoPart_BM* part : PlayerInfoParts)
        if (part) part->EquipmentUpgraded(equipment);
}

void PlayerInfo_BM::MoveToActualPart(bool immediately) {
    // Both arrows go off first, and NavigationRefresh then brings back those that fit the new
    // page.
    if (ButtonLeftGO) ButtonLeftGO->SetActive(false);
    if (ButtonRightGO) ButtonRightGO->SetActive(false);
    for (PlayerInfoPart_BM* part : PlayerInfoParts)
        if (part) part->NavigationButtonTapped(actualPart);
    const float w = MaskingRT ? MaskingRT->sizeDelta.x : 0.0f;
    NavigationRefresh();
    ShowCurrentPageOnly();
    if (!ContentMoveScript || !ContentMoveScript->rt) return;
    const engine::Vec2 from = ContentMoveScript->rt->anchoredPosition;
    // Page k lies at (k - 1) x w, so a strip offset of w x (1 - k) brings it to 0. With w = 800,
    // page 2 lies at 800 and the strip moves to -800. This works out only while MaskingRT is as
    // wide as the MaskRT used in Initialize.
    const engine::Vec2 target{w * (1.0f - static_cast<float>(actualPart)), from.y};
    ContentMoveScript->GoCustom(from, target, immediately, [this] { ContentMoveFinished(); });
}

void PlayerInfo_BM::ShowCurrentPageOnly() {
    // Pages other than the current one are inactive from the start of the slide, so the old page
    // is already gone while the new one moves in.
    for (std::size_t k = 0; k < PlayerInfoParts.size(); ++k)
        if (PlayerInfoParts[k]) PlayerInfoParts[k]->gameObject().SetActive(static_cast<int>(k) == actualPart);
}

void PlayerInfo_BM::NavigationRefresh() {
    const int pages = static_cast<int>(PlayerInfoParts.size());
    if (ButtonLeftGO) ButtonLeftGO->SetActive(actualPart > 0);
    // With three pages the right arrow shows on pages 0 and 1 and is hidden on page 2; with no
    // pages it is hidden as well.
    if (ButtonRightGO) ButtonRightGO->SetActive(actualPart < pages - 1);
    if (actualPart < 0 || actualPart >= static_cast<int>(HeroStatsCategories.size())) return;
    HeroStatsCategory* tab = HeroStatsCategories[static_cast<std::size_t>(actualPart)];
    if (!tab || !IndicatorHighlighted || !IndicatorHighlighted->rt) return;
    // Starting from where the highlight is now, rather than from the previous tab, avoids a jump
    // when a new tab is chosen in the middle of a move.
    IndicatorHighlighted->From = IndicatorHighlighted->rt->anchoredPosition;
    // The highlight lies in the tabs' row, so the tab's own place is where it goes.
    if (const auto* place = tab->GetComponent<engine::RectTransform>()) IndicatorHighlighted->To = place->anchoredPosition;
    IndicatorHighlighted->Go(true, false, nullptr);
}

void PlayerInfo_BM::RefreshUponShow() {
    // Inactive pages get the hero too, because switching tabs later does not refresh them. Only
    // the current page may set the title, or the last one in the list would win.
    for (PlayerInfoPart_BM* part : PlayerInfoParts)
        if (part) part->RefreshUponShow(player);
    if (actualPart >= 0 && actualPart < static_cast<int>(PlayerInfoParts.size()) &&
        PlayerInfoParts[static_cast<std::size_t>(actualPart)])
        PlayerInfoParts[static_cast<std::size_t>(actualPart)]->SetTitleText();
}

void PlayerInfo_BM::SetPartIndicatorStatus(bool status) {
    for (HeroStatsCategory* tab : HeroStatsCategories)
        if (tab) tab->SetStatus(status);
    if (IndicatorHighlightedImage) IndicatorHighlightedImage->SetEnabled(status);
}

void PlayerInfo_BM::ContentMoveFinished() {}

void ShowHeroWindow(int heroIndex) {
    const PlayersManager_BM* party = PlayersManager_BM::instance;
    // Heroes are counted from 1: index 1 opens the first instance, and with three heroes 0 and 4
    // are ignored. The window opens on the page last chosen, and closes if it already shows this
    // hero.
    if (!PlayerInfo_BM::instance || !party || heroIndex < 1 ||
        heroIndex > static_cast<int>(party->HeroInstances.size()))
        return;
    PlayerInfo_BM::instance->Show(party->HeroInstances[static_cast<std::size_t>(heroIndex - 1)]);
}
