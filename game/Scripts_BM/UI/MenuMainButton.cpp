/*
 * Runs the tabs of the menu bar and the content each one brings. ButtonTapped is the hub: it
 * lowers the tab held in the shared selectedButton, hides its content, then takes its place and
 * shows its own through the virtual ShowContent. Refresh works out separately whether a tab is
 * open and sets its look, lock and message to match. The home tab has the most to switch, while
 * the others hand over to bound functions or the world map.
 */
#include "Scripts_BM/UI/MenuMainButton.h"

#include "Scripts/UI/MainMenuItemButton.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/MainMenuButtonActivision.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/WorldMap_BM.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
engine::RectTransform* RectOf(engine::Image* image) {
    return image ? image->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void MenuMainButton::Initialize(float buttonSize, float buttonPosition) {
    // The icon's width is noted before any sprite is fitted, so later refreshes start from the
    // laid-out size.
    if (engine::RectTransform* icon = IconImage ? IconImage->GetComponent<engine::RectTransform>() : nullptr)
        IconOriginalSize = icon->sizeDelta.x;
    if (engine::RectTransform* rt = RectOf(BgrImage)) {
        rt->sizeDelta.x = buttonSize;
        rt->anchoredPosition.x = buttonPosition;
        // Read after x is set, so that Lift returns the tab to its slot in the bar.
        // ActivisionScript is initialised last for the same reason: it reads the same position.
        restingPosition = rt->anchoredPosition;
    }
    if (ActivisionScript) ActivisionScript->Initialize(this);
}

// Works from restingPosition, not from the current place, so repeated lifts do not add up: with a
// resting y of 0 and LiftHeight 10, the tab stands at 10 however often it is lifted.
void MenuMainButton::Lift(bool up) {
    if (engine::RectTransform* rt = RectOf(BgrImage))
        rt->anchoredPosition = {restingPosition.x, restingPosition.y + (up ? LiftHeight : 0.0f)};
}

// The previous tab may be this very one, as when the menu reopens on the tab that was left
// selected. Its content is then hidden and shown again, which is why HideContent has to run before
// ShowContent.
void MenuMainButton::ButtonTapped() {
    if (MenuMainButton* previous = selectedButton) {
        if (previous->ActivisionScript) {
            // The lowered tab can be tapped again once it is back in its place.
            previous->ActivisionScript->Go(false, [previous](MenuMainButton* tab) { previous->ButtonDeactivated(tab); });
        } else {
            previous->Lift(false);
            if (previous != this) previous->ButtonDeactivated(previous);
        }
        previous->HideContent();
    }
    selectedButton = this;
    if (Button) Button->interactable = false;
    // Raising replaces the pending callback of a lowering of this same tab, so a tab selected
    // again stays untappable.
    if (ActivisionScript)
        ActivisionScript->Go(true, nullptr);
    else
        Lift(true);
    ShowContent();
}

// Acts on the tab passed in, not on this one. A locked tab stays untappable.
void MenuMainButton::ButtonDeactivated(MenuMainButton* tab) {
    if (tab && tab->Button && tab->unlocked) tab->Button->interactable = true;
}

void MenuMainButton::Refresh(bool interactable, bool isUnlocked, int locationIndexForMessage) {
    unlocked = isUnlocked;
    // The selected tab stays untappable even when a refresh asks for interactable, matching what
    // ButtonTapped set.
    if (Button) Button->interactable = unlocked && interactable && selectedButton != this;
    const engine::Sprite* bgr = unlocked ? SpriteBgrNormal : SpriteBgrDisabled;
    const engine::Sprite* icon = unlocked ? SpriteIconNormal : SpriteIconDisabled;
    if (BgrImage) {
        if (bgr) BgrImage->sprite = bgr;
        // The tint stands in for a missing picture: a locked tab with its own disabled sprite
        // keeps ColorNormal, and one without it keeps its present sprite under ColorDisabled.
        BgrImage->color = unlocked || bgr ? ColorNormal : ColorDisabled;
    }
    if (IconImage) {
        if (icon) Helpers::FitSpriteToImage(icon, IconImage, IconOriginalSize);
        IconImage->color = unlocked || icon ? ColorNormal : ColorDisabled;
    }
    if (LockImage) LockImage->gameObject().SetActive(!unlocked);
    if (MessageText) {
        MessageText->text = unlocked ? "" : Helpers_BM::LockMessageByLocation(locationIndexForMessage);
        MessageText->gameObject().SetActive(!unlocked);
    }
}

void MenuMainButton_Locked::Refresh() {
    // A tab with no unlock rule bound counts as locked, and -1 stands for no location to name.
    const bool open = IsUnlocked && IsUnlocked();
    MenuMainButton::Refresh(true, open, UnlockLocation ? UnlockLocation() : -1);
}

void MenuMainButton_1::Refresh() {
    MenuMainButton_Locked::Refresh();
    if (SideQuestsManager::instance) SideQuestsManager::instance->ShowInMenu();
}

void MenuMainButton_3::ShowContent() {
    // Set before ShowMenuItems and cleared first in HideContent, because PlayerInfoHiding reads it
    // to decide whether the play items may come back.
    active = true;
    Globals::ActualGameState = GAME_STATE::MAIN_MENU;
    for (MainMenuItemButton* item : {SettingsButton, InventoryButton})
        if (item) {
            item->gameObject().SetActive(true);
            item->Show(true, true, -1, nullptr);
        }
    if (CurrenciesMove) CurrenciesMove->Go(true, false, nullptr);
    if (ReputationReward && SideQuestsManager::QuestsUnlocked()) ReputationReward->Show();
    MoveButtonsBgr(PositionFullY);
    ShowMenuItems();
    if (OnContentShown) OnContentShown(true);
}

void MenuMainButton_3::HideContent() {
    active = false;
    for (MainMenuItemButton* item : {SettingsButton, InventoryButton})
        if (item) {
            item->Hide();
            item->gameObject().SetActive(false);
        }
    if (CurrenciesMove) CurrenciesMove->Go(false, false, nullptr);
    if (ReputationReward && SideQuestsManager::QuestsUnlocked()) ReputationReward->Hide();
    MoveButtonsBgr(PositionReducedY);
    HideMenuItems();
    if (OnContentShown) OnContentShown(false);
}

void MenuMainButton_3::ShowMenuItems() {
    if (PlayGameItems) PlayGameItems->SetActive(true);
    if (ReplenishRoot) ReplenishRoot->SetActive(true);
    if (PlayGameItemsMove) PlayGameItemsMove->Go(true, false, nullptr);
}

void MenuMainButton_3::HideMenuItems() {
    if (PlayGameItemsMove) PlayGameItemsMove->Go(false, true, nullptr);
    // The items go inactive in this same call, without waiting for a slide to end.
    if (PlayGameItems) PlayGameItems->SetActive(false);
    if (ReplenishRoot) ReplenishRoot->SetActive(false);
}

// Changes only the height and keeps x; buttonBgrPos holds the place from before the change.
void MenuMainButton_3::MoveButtonsBgr(float y) {
    if (engine::RectTransform* rt = RectOf(MenuButtonsBgrImage)) {
        buttonBgrPos = rt->anchoredPosition;
        rt->anchoredPosition = {buttonBgrPos.x, y};
    }
}

void MenuMainButton_4::Refresh() {
    // Used only for the lock message. Whether the tab is open depends on MapLevel alone: 0 is
    // locked, 1 is open.
    const int mapLocation = Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->Map : -1;
    MenuMainButton::Refresh(true, Globals::GameStatsOrCreate().MapLevel > 0, mapLocation);
}

void MenuMainButton_4::ShowContent() {
    if (WorldMap) WorldMap->Show();
}

void MenuMainButton_4::HideContent() {
    if (WorldMap) WorldMap->Hide();
}
