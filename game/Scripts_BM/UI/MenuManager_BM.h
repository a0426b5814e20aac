#pragma once
// The main menu: lays out the five tabs of the bar, shows and hides the menu around each
// level, writes the play button's text (the next story location), starts that location,
// and opens the quit dialog on the back key.

#include <vector>

#include "Scripts/Managers/MenuManager.h"
#include "Scripts/Variables/GAME_STATE.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine
class MenuEffectsManager;
class MenuFireController;
class MenuMainButton;
class Int2xEvent;
class MenuTapsDetector;
class MenuWindow;
class PlayButtonController_BM;
class RateGame;
class RectTransformMove;
class ReputationReward;

class MenuManager_BM : public MenuManager {
public:
    engine::Canvas* Canvas = nullptr;
    // World units per canvas unit, for the tab width; 0: the screen canvas, `CanvasWidth`
    // units across the screen's world width.
    float CanvasScaleX = 0.0f;
    float CanvasWidth = 1280.0f;
    ::MenuFireController* MenuFireController = nullptr;  // the camp fire, lit in the menu
    ::MenuEffectsManager* MenuEffectsManager = nullptr;  // the area's decoration
    engine::Text* PlayButtonText = nullptr;
    ::MenuTapsDetector* MenuTapsDetector = nullptr;
    MenuWindow* QuitGameDialog = nullptr;
    ::ReputationReward* ReputationReward = nullptr;
    ::RateGame* RateGame = nullptr;
    RectTransformMove* MenuMainMove = nullptr;  // slides the tab bar in and out
    std::vector<MenuMainButton*> MenuMainButtons;  // in bar order
    MenuMainButton* DefaultMenuMainButton = nullptr;
    PlayButtonController_BM* PlayButtonController = nullptr;
    // Opens the shop at a category and item; its listener is the game manager's ShowShop.
    Int2xEvent* ShowShopEvent = nullptr;
    bool Shown = false;

    void Initialize() override;
    // The width of one tab: the screen's width in world units, at most 8, over the canvas
    // scale, shared by five.
    static float TabWidth(float screenWorldHalfWidth, float canvasScaleX);

    void MainMenuInit(GAME_STATE);
    void MainMenuShow(GAME_STATE);
    void Show();
    void NewGameInit(GAME_STATE);
    void Hide();
    void NewGameStart(GAME_STATE);
    void ShowHideMainMenuButtons(bool show);
    // The play button: the next main-story location starts.
    void PlayLocation();
    // The shop control: the shop opens on its own choice of tab (category and item -1).
    void ShowShop();
    // The texts the menu writes itself, in the language in use: the play button's next
    // location and the locked tabs' unlock places.
    void RefreshTexts();
    void ShowQuitDialog();
    // The factory screen and the shop opening over the menu. Both ask the play gate to hide
    // its fixed pieces; the gate keeps them as they are (they go with the home tab's content).
    void ShowFactoryStart() { HideFixedStuff(); }
    void ShowShopStart(int, int) { HideFixedStuff(); }
    void HideFixedStuff();

private:
    void RefreshPlayButtonText();
};
