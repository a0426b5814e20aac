#pragma once
// The in-level menu: the pause button, the ability buttons of the first two heroes and of
// the airship, the airship's rope or aiming button, and the wave-number banner. It owns the
// pause: the in-game clock stops, the pause channel goes out and the pause dialog opens;
// closing the dialog gives the clock back and resumes, or returns to the main menu. Losing
// the focus during play pauses the game.
//
// The back key is armed exactly while the pause button is out and no pause is open.
//
// While a hero operates a living airship, its rope's aim button shows when its level has a
// rope, else its projectile aim button when it has a projectile pool.

#include "Scripts/Managers/InGameMenu.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Variables/ENCOUNTER_PHASE_BM.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine
class AbilityButton_BM;
class Encounter;
class GameEvent;
class GameStateEvent;
class ObjectFader;
class PauseGame_BM;
class RectTransformMove;
class TapManager_BM;


class InGameMenu_BM : public InGameMenu {
public:
    enum class PAUSE_DIALOG_RESULT { NONE = 0, RETURN_TO_MENU = 1 };

    static inline InGameMenu_BM* instance = nullptr;

    engine::Canvas* CanvasButtons = nullptr;  // the pause button's canvas
    RectTransformMove* PauseButtonMove = nullptr;
    PauseGame_BM* PauseGameDialog = nullptr;
    TapManager_BM* TapManager = nullptr;
    GameStateEvent* PauseGameEvent = nullptr;
    GameStateEvent* UnpauseGameEvent = nullptr;
    GameEvent* ReturnToMenuEvent = nullptr;
    AbilityButton_BM* AbilityButtonHero1 = nullptr;
    AbilityButton_BM* AbilityButtonHero2 = nullptr;
    AbilityButton_BM* AbilityButtonAirship = nullptr;
    bool ShowWaveNumber = false;
    engine::Canvas* WaveNoCanvas = nullptr;
    engine::Text* WaveNoText = nullptr;
    ObjectFader* WaveNoEffect = nullptr;

    bool PauseButtonShown = false;
    bool RopeButtonShown = false;
    bool ProjectileButtonShown = false;
    PAUSE_DIALOG_RESULT PauseDialogResult = PAUSE_DIALOG_RESULT::NONE;
    float originalTimeCoef = 1;  // the in-game clock's coefficient when the pause opened

    void Initialize() override;
    void MainMenuInit(GAME_STATE);
    void NewGameInit(GAME_STATE) {}
    void NewGameStart(GAME_STATE);
    void LevelFinishedStart(GAME_STATE) {}
    void AirshipDestroyed() {}
    void LevelFinishedInit(GAME_STATE);
    void EncounterInit(Encounter*, ENCOUNTER_PHASE_BM, bool);
    void ShowAll();
    void HideAll();
    void ShowPauseButton();
    void HidePauseButton();
    void ShowAbilityButtons();
    void HideAbilityButtons();
    void SpawnEnemiesStart();
    void WriteWaveText();  // "Wave N" on the banner, in the language in use
    void ShowPauseGameDialog();
    void HidePauseGameDialog();
    void ReturnToMenu();
    void AfterPauseGameDialogHide();
    // The app lost (false) or regained (true) the focus.
    void FocusChanged(bool _focused);

    bool PauseOpen() const { return pauseOpen_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void HideFinished();
    engine::Routine WaveBannerHold();
    static bool AirshipHasRope();
    static bool AirshipHasProjectilePool();
    static void ShowRopeButton();
    static void HideRopeButton();
    static void ShowAimingButton();
    static void HideAimingButton();

    bool pauseOpen_ = false;  // between opening the pause and the dialog's hide
    int focusListener_ = 0;
};
