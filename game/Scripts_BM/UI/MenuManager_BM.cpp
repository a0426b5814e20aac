/*
 * Turns the phases of the game into calls on the parts of the main menu. MainMenuInit enables the
 * canvas, refreshes the tabs and selects the default one, and MainMenuShow then brings in the play
 * button and the tap detector. NewGameInit puts the bar and content away, and NewGameStart turns
 * the canvas off. The Shown flag makes repeated Show or Hide calls harmless, and most parts are
 * optional pointers tested before use.
 */
#include "Scripts_BM/UI/MenuManager_BM.h"

#include <algorithm>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/Int2xEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Environment/MenuFireController.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/MenuEffectsManager.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/MenuTapsDetector.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/UI/RateGame.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

// A fifth of the visible width in canvas units, with the world width capped at 8. At a scale of
// 0.01, a half width of 3 gives 6 / 0.01 / 5 = 120, while a half width of 5 is capped and gives
// 160.
float MenuManager_BM::TabWidth(float screenWorldHalfWidth, float canvasScaleX) {
    if (canvasScaleX <= 0.0f) return 0.0f;
    return std::min(2.0f * screenWorldHalfWidth, 8.0f) / canvasScaleX / 5.0f;
}

void MenuManager_BM::Initialize() {
    if (MenuFireController) MenuFireController->Initialize();
    if (PlayButtonController) PlayButtonController->Initialize();
    if (MenuEffectsManager) MenuEffectsManager->Initialize();
    if (ReputationReward) ReputationReward->Initialize();
    if (RateGame) RateGame->Initialize();
    const float halfWidth = Globals_BM::ScreenWorldHalfWidth;
    // Without a set scale, it is derived from the canvas: a half width of 3 over a CanvasWidth of
    // 600 gives 0.01. If the half width is not known either, the scale comes out as 0 or less, and
    // the next line uses a tenth of CanvasWidth instead.
    const float scale = CanvasScaleX > 0.0f ? CanvasScaleX : 2.0f * halfWidth / CanvasWidth;
    const float w = halfWidth > 0.0f ? TabWidth(halfWidth, scale) : CanvasWidth / 10.0f;
    // The offsets centre five tabs on 0: with w at 120 they stand at -240, -120, 0, 120 and 240.
    // An empty slot keeps its place in the row.
    for (std::size_t i = 0; i < MenuMainButtons.size(); ++i)
        if (MenuMainButtons[i]) MenuMainButtons[i]->Initialize(w, -2.0f * w + static_cast<float>(i) * w);
}

void MenuManager_BM::MainMenuInit(GAME_STATE) {
    if (Canvas) Canvas->SetEnabled(true);
    if (MenuFireController) MenuFireController->Show();
    if (MenuEffectsManager) MenuEffectsManager->MainMenuInit();
    ShowHideMainMenuButtons(true);
}

void MenuManager_BM::MainMenuShow(GAME_STATE) {
    Show();
    if (MenuTapsDetector) MenuTapsDetector->Activate();
}

void MenuManager_BM::Show() {
    if (Shown) return;
    Shown = true;
    RefreshPlayButtonText();
    if (PlayButtonController) PlayButtonController->MainMenuShow();
    if (RateGame && RateGame->CanBeShown()) RateGame->Show();
}

void MenuManager_BM::NewGameInit(GAME_STATE) {
    if (MenuEffectsManager) MenuEffectsManager->NewGameInit();
    // Runs before Hide, so when the home tab is selected its HideContent has the last word on the
    // height of the bar's background.
    for (MenuMainButton* tab : MenuMainButtons)
        if (tab) tab->NewGameInit();
    Hide();
}

void MenuManager_BM::Hide() {
    if (!Shown) return;
    ShowHideMainMenuButtons(false);
    if (MenuTapsDetector) MenuTapsDetector->Deactivate();
    Shown = false;
}

void MenuManager_BM::NewGameStart(GAME_STATE) {
    // The canvas goes off here and not in NewGameInit, so the bar can still be seen sliding out in
    // between.
    if (Canvas) Canvas->SetEnabled(false);
    if (MenuFireController) MenuFireController->Hide();
    if (MenuEffectsManager) MenuEffectsManager->NewGameStart();
}

// Hiding leaves selectedButton set, so the next tap on the default tab hides that tab's content
// once more. Every HideContent must therefore bear being called twice in a row.
void MenuManager_BM::ShowHideMainMenuButtons(bool show) {
    if (show) {
        // Tabs are refreshed before the default one is tapped, because the tap lowers the previous
        // tab, and whether that becomes tappable again depends on its unlocked flag.
        for (MenuMainButton* tab : MenuMainButtons)
            if (tab) tab->Refresh();
        if (DefaultMenuMainButton) DefaultMenuMainButton->ButtonTapped();
        if (MenuMainMove) MenuMainMove->Go(true, false, nullptr);
    } else {
        if (PlayButtonController) PlayButtonController->HidePlayButton();
        if (ReputationReward) ReputationReward->Hide();
        // The tab on screen puts its content away with the bar.
        if (MenuMainButton* selected = MenuMainButton::selectedButton) selected->HideContent();
        if (MenuMainMove) MenuMainMove->Go(false, false, nullptr);
    }
}

void MenuManager_BM::PlayLocation() {
    // Null when there is no next location; then no event is raised, and the button's text falls
    // back to a general one.
    Location_BM* next = Globals_BM::GetNextLocationMainStory();
    if (next && Globals::Config_events && Globals::Config_events->PlayLocationEvent)
        Globals::Config_events->PlayLocationEvent->Raise(next);
}

void MenuManager_BM::RefreshPlayButtonText() {
    if (!PlayButtonText) return;
    Location_BM* next = Globals_BM::GetNextLocationMainStory();
    PlayButtonText->text = next ? next->LocalisedName() : LocalizationManager::Localize("GO_Play");
}

void MenuManager_BM::RefreshTexts() {
    RefreshPlayButtonText();
    for (MenuMainButton* tab : MenuMainButtons) {
        // The cast gives null for an empty slot as well as for a tab of another class, so one test
        // covers both. Only the message is rewritten; the lock state stays as the last Refresh
        // left it.
        auto* locked = dynamic_cast<MenuMainButton_Locked*>(tab);
        if (!locked || locked->Unlocked() || !locked->MessageText) continue;
        locked->MessageText->text = Helpers_BM::LockMessageByLocation(locked->UnlockLocation ? locked->UnlockLocation() : -1);
    }
}

void MenuManager_BM::ShowShop() {
    if (ShowShopEvent) ShowShopEvent->Raise(-1, -1);
}

void MenuManager_BM::ShowQuitDialog() {
    // Opens only while no other menu window is counted as shown, so the dialog does not stack on
    // top of one.
    if (QuitGameDialog && MenuWindow::WindowsShown() == 0) QuitGameDialog->Show(0.0f);
}

void MenuManager_BM::HideFixedStuff() {
    if (PlayButtonController) PlayButtonController->SetVisibility(false);
}
