/*
 * Shows and hides the in-level buttons, runs the wave banner and carries the pause from opening to
 * resume. The back key and a loss of focus both lead to ShowPauseGameDialog, which holds the clock
 * and opens the dialog. AfterPauseGameDialogHide undoes this and, going by PauseDialogResult,
 * either resumes or sends the return to the menu; pauseOpen_ pairs the two. The three Shown flags
 * remember what was put on screen, and the hiding methods go by them.
 */
#include "Scripts_BM/UI/InGameMenu_BM.h"

#include <array>
#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Rope/RopeManager.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/UI/TapManager_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/AppNotices.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

void InGameMenu_BM::Awake() {
    instance = this;
    // The listener captures this object, so OnDestroy has to remove it by the saved id, or a later
    // focus change would call into a destroyed menu.
    focusListener_ = engine::AppNotices::Focus().Add([this](bool focused) { FocusChanged(focused); });
}

void InGameMenu_BM::OnDestroy() {
    engine::AppNotices::Focus().Remove(focusListener_);
    // Another menu may have taken the slot since; only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void InGameMenu_BM::Initialize() {
    if (CanvasButtons) CanvasButtons->SetEnabled(false);
    if (PauseGameDialog) PauseGameDialog->Initialize();
    for (AbilityButton_BM* button : {AbilityButtonHero1, AbilityButtonHero2, AbilityButtonAirship})
        if (button) button->Initialize();
}

void InGameMenu_BM::MainMenuInit(GAME_STATE) {
    if (!ShowWaveNumber) return;
    if (WaveNoCanvas) WaveNoCanvas->SetEnabled(false);
    if (WaveNoEffect) WaveNoEffect->SetAlpha(0);
}

void InGameMenu_BM::NewGameStart(GAME_STATE) {
    const PlayersManager_BM* party = PlayersManager_BM::instance;
    // Null stands for a missing hero: with a party of one, hero(1) is null and the second button
    // is set up without a hero.
    auto hero = [party](std::size_t i) -> Character_BM* {
        return party && i < party->HeroInstances.size() ? party->HeroInstances[i] : nullptr;
    };
    if (AbilityButtonHero1) AbilityButtonHero1->NewGameInit(hero(0), nullptr);
    if (AbilityButtonHero2) AbilityButtonHero2->NewGameInit(hero(1), nullptr);
    if (AbilityButtonAirship) AbilityButtonAirship->NewGameInit(nullptr, Globals_BM::actualAirship);
}

void InGameMenu_BM::ShowAll() {
    ShowPauseButton();
    ShowAbilityButtons();
}

void InGameMenu_BM::HideAll() {
    HidePauseButton();
    HideAbilityButtons();
}

void InGameMenu_BM::LevelFinishedInit(GAME_STATE) { HideAll(); }

void InGameMenu_BM::EncounterInit(Encounter*, ENCOUNTER_PHASE_BM, bool) { HideAll(); }

void InGameMenu_BM::ShowPauseButton() {
    // This also keeps the back key from being armed a second time.
    if (PauseButtonShown) return;
    PauseButtonShown = true;
    if (CanvasButtons) CanvasButtons->SetEnabled(true);
    if (PauseButtonMove) PauseButtonMove->Go(true, false, nullptr);
    if (TapManager) TapManager->StartESC([this] { ShowPauseGameDialog(); });
}

void InGameMenu_BM::HidePauseButton() {
    if (!PauseButtonShown) return;
    // The flag and the canvas are left to HideFinished, passed as the move's callback, so the
    // button stays drawn while it moves out. The back key goes off at once.
    if (PauseButtonMove)
        PauseButtonMove->Go(false, false, [this] { HideFinished(); });
    else
        HideFinished();
    if (TapManager) TapManager->StopESC();
}

void InGameMenu_BM::HideFinished() {
    PauseButtonShown = false;
    if (CanvasButtons) CanvasButtons->SetEnabled(false);
}

void InGameMenu_BM::ShowAbilityButtons() {
    for (AbilityButton_BM* button : {AbilityButtonHero1, AbilityButtonHero2, AbilityButtonAirship})
        if (button) button->Show();
    // Cleared before the early return below, so with no hero at a living airship the next hide
    // leaves the rope and aiming buttons alone.
    RopeButtonShown = false;
    ProjectileButtonShown = false;
    if (!Globals_BM::heroOperatingAirship || !Globals_BM::IsAirshipAvailableAndAlive()) return;
    // The rope wins over aiming: at most one of the two shows.
    if (AirshipHasRope()) {
        ShowRopeButton();
        RopeButtonShown = true;
    } else if (AirshipHasProjectilePool()) {
        ShowAimingButton();
        ProjectileButtonShown = true;
    }
}

namespace {
AirshipVessel* CurrentAirshipLevel() {
    // Null without an airship or a current instance of it, and both checks below then answer no.
    Airship_BM* airship = Globals_BM::actualAirship;
    return airship ? airship->ActualInstance() : nullptr;
}
}  // namespace

bool InGameMenu_BM::AirshipHasRope() {
    const AirshipVessel* level = CurrentAirshipLevel();
    return level && level->RopeDefinition;
}

bool InGameMenu_BM::AirshipHasProjectilePool() {
    const AirshipVessel* level = CurrentAirshipLevel();
    return level && level->ProjectilePool;
}

void InGameMenu_BM::ShowRopeButton() {
    if (RopeManager::instance) RopeManager::instance->ShowButton();
}

void InGameMenu_BM::HideRopeButton() {
    if (RopeManager::instance) RopeManager::instance->HideButton();
}

void InGameMenu_BM::ShowAimingButton() {
    if (AirshipsManager_BM::instance) AirshipsManager_BM::instance->ShowAimingButton();
}

void InGameMenu_BM::HideAimingButton() {
    if (AirshipsManager_BM::instance) AirshipsManager_BM::instance->HideAimingButton();
}

void InGameMenu_BM::HideAbilityButtons() {
    for (AbilityButton_BM* button : {AbilityButtonHero1, AbilityButtonHero2, AbilityButtonAirship})
        if (button) button->Hide();
    // The flags decide, not the airship's present state: it may have been lost since the buttons
    // were shown, and asking it again could leave a button on screen.
    if (RopeButtonShown) HideRopeButton();
    if (ProjectileButtonShown) HideAimingButton();
}

void InGameMenu_BM::WriteWaveText() {
    const std::array<std::string, 3> parts{LocalizationManager::Localize("Wave"), " ",
                                           Helpers::NumberToString(Globals_BM::waveActual)};
    if (WaveNoText) WaveNoText->text = Helpers::ConcatenatedString(parts);
}

void InGameMenu_BM::SpawnEnemiesStart() {
    if (!ShowWaveNumber) return;
    WriteWaveText();
    if (WaveNoCanvas) WaveNoCanvas->SetEnabled(true);
    // A banner still up from the last wave starts over rather than stacking a second hold.
    StopAllRoutines();
    // The banner is a chain: fade in, hold, fade out, canvas off, each step started by the one
    // before.
    if (WaveNoEffect)
        WaveNoEffect->Go(true, false, [this] {
            // The fade can end after the menu was switched off, so the hold starts only on an
            // active component.
            if (IsActiveAndEnabled()) StartRoutine(WaveBannerHold());
        });
}

engine::Routine InGameMenu_BM::WaveBannerHold() {
    // Frame time: a pause does not hold the banner up.
    co_await engine::WaitSeconds(engine::FrameClock::Instance(), 1.5);
    if (WaveNoEffect)
        WaveNoEffect->Go(false, false, [this] {
            // Switched off in the callback, since doing it right after Go would cut the fade
            // short.
            if (WaveNoCanvas) WaveNoCanvas->SetEnabled(false);
        });
    else if (WaveNoCanvas)
        WaveNoCanvas->SetEnabled(false);
}

void InGameMenu_BM::ShowPauseGameDialog() {
    // A second opening would raise the pause again over the open one.
    if (pauseOpen_) return;
    // Set before the event goes out, so a listener or a focus loss that asks for the pause again
    // is turned away.
    pauseOpen_ = true;
    if (CustomTime* clock = Globals::InGameTime) {
        // Read before the hold is placed, so it records the coefficient from before this pause.
        originalTimeCoef = clock->TimeCoef();
        clock->Hold(CustomTime::HoldPause, 0.0f);
    }
    // Reset on each opening, or an earlier return to the menu would turn the next resume into
    // another one.
    PauseDialogResult = PAUSE_DIALOG_RESULT::NONE;
    // The back key's callback opens the pause, so it is disarmed while the pause is up;
    // AfterPauseGameDialogHide arms it again on a resume.
    if (TapManager) TapManager->StopESC();
    if (PauseGameEvent) PauseGameEvent->Raise();
    if (PauseGameDialog)
        PauseGameDialog->Show();
}

void InGameMenu_BM::HidePauseGameDialog() {
    // Only asks the dialog to go. The clock and the events wait for AfterPauseGameDialogHide.
    if (PauseGameDialog) PauseGameDialog->Hide();
}

void InGameMenu_BM::ReturnToMenu() {
    HidePauseButton();
    HideAbilityButtons();
    // Set before the dialog is hidden, because AfterPauseGameDialogHide reads it. It must also
    // come after the opening, which resets it.
    PauseDialogResult = PAUSE_DIALOG_RESULT::RETURN_TO_MENU;
    HidePauseGameDialog();
}

void InGameMenu_BM::AfterPauseGameDialogHide() {
    // The hide of a window that is not our pause (a dialog closed twice) resumes nothing.
    if (!pauseOpen_) return;
    // Cleared before the events go out, so their listeners already see PauseOpen() as false.
    pauseOpen_ = false;
    // Ending the pause's own hold gives back the coefficient saved on opening, unless
    // something else that holds the clock changed meanwhile: that holder keeps its say.
    if (Globals::InGameTime) Globals::InGameTime->Release(CustomTime::HoldPause);
    // Goes out on a return to the menu too, ahead of ReturnToMenuEvent, so whatever stopped on the
    // pause event is resumed first.
    if (UnpauseGameEvent) UnpauseGameEvent->Raise();
    if (PauseDialogResult == PAUSE_DIALOG_RESULT::RETURN_TO_MENU) {
        if (ReturnToMenuEvent) ReturnToMenuEvent->Raise();
        return;
    }
    // A pause that came from a loss of focus before the button was out arms nothing.
    if (PauseButtonShown && TapManager) TapManager->StartESC([this] { ShowPauseGameDialog(); });
}

void InGameMenu_BM::FocusChanged(bool _focused) {
    // Regaining the focus leaves the dialog open until the player closes it.
    if (_focused) return;
    // In any other state a loss of focus is ignored. During play with the pause already open,
    // pauseOpen_ makes this call do nothing.
    if (Globals::ActualGameState == GAME_STATE::GAME_ON) ShowPauseGameDialog();
}
