// The in-level menu of the main scene and its wiring.

#include <string>

#include "Scripts/Localization/LocalizationChangedListener.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/UI/MenuMove.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/UI/TapManager_BM.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/HeroScenes.h"
#include "scenes/RopeScene.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"
#include "scenes/UiSwitch.h"
#include "scenes/UnitTemplates.h"

namespace {

// Builds the dialog as a scene object of its own, not as a child of the menu, and connects it both
// ways: button clicks call the menu, and the window's hide event reports back to it. The listeners
// keep the raw menu pointer, so the menu has to live as long as they can fire.
PauseGame_BM* AddPauseDialog(engine::Scene& scene, InGameMenu_BM* menu) {
    engine::GameObject* root = scene.CreateObject("PauseGameDialog");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // The highest order in this menu: the button canvas has 50 and the wave banner 60.
    canvas->sortingOrder = 200;
    auto* window = root->AddComponent<MenuWindow>();
    auto* pause = root->AddComponent<PauseGame_BM>();
    pause->MenuWindow = window;
    window->Canvas = canvas;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "pause");
    SlidingWindow::Dress(screen, *root, *window);
    window->CloseButton = screen.Get<engine::Button>("ContinueButton");
    if (window->CloseButton) {
        window->CloseButton->interactable = false;  // until the window has opened
        // The click asks the menu, not the window, to hide the dialog. The menu's follow-up work
        // hangs on RunAfterHide, registered below.
        window->CloseButton->onClick.push_back([menu] { menu->HidePauseGameDialog(); });
    }
    if (auto* toMenu = screen.Get<engine::Button>("ReturnToMenuButton"))
        toMenu->onClick.push_back([menu] { menu->ReturnToMenu(); });
    window->RunAfterHide.AddListener([menu] { menu->AfterPauseGameDialogHide(); });

    // The bound switch is kept on the component and may be null. Its listener is added only when
    // it exists, and passes the new on or off value straight to the component.
    pause->SoundsToggleButton = UiSwitch::Bind(screen, "SoundsToggle", "Sounds");
    if (pause->SoundsToggleButton)
        pause->SoundsToggleButton->OnValueChanged.AddListener([pause](bool on) { pause->SoundsToggle(on); });
    pause->MusicToggleButton = UiSwitch::Bind(screen, "MusicToggle", "Music");
    if (pause->MusicToggleButton)
        pause->MusicToggleButton->OnValueChanged.AddListener([pause](bool on) { pause->MusicToggle(on); });
    return pause;
}

}  // namespace

// Assembles the whole menu and then subscribes it to the game's event channels. Both managers are
// dereferenced without a test, so they must be non-null. The finished menu is returned and also
// stored in gameManager.
InGameMenu_BM* BuildInGameMenu(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                               GameManager* gameManager) {
    engine::GameObject* root = scene.CreateObject("InGameMenu");
    auto* menu = root->AddComponent<InGameMenu_BM>();
    menu->TapManager = root->AddComponent<TapManager_BM>();
    menu->PauseGameEvent = assets.pauseGame;
    menu->UnpauseGameEvent = assets.unpauseGame;
    menu->ReturnToMenuEvent = assets.returnToMenu;

    engine::GameObject* buttons = scene.CreateObject("PauseButtonCanvas", &root->transform());
    menu->CanvasButtons = buttons->AddComponent<engine::Canvas>();
    menu->CanvasButtons->sortingOrder = 50;
    const UiScreen pauseScreen = UiScreen::Build(scene, &buttons->transform(), "pause_button");
    engine::Button* pauseButton = pauseScreen.Get<engine::Button>("PauseButton");
    // Without a PauseButton element in the screen, no click handler is added and PauseButtonMove
    // is not assigned here.
    if (pauseButton) {
        pauseButton->onClick.push_back([menu] { menu->ShowPauseGameDialog(); });
        menu->PauseButtonMove = pauseButton->gameObject().AddComponent<RectTransformMove>();
        menu->PauseButtonMove->rt = pauseButton->GetComponent<engine::RectTransform>();
        menu->PauseButtonMove->Button = pauseButton;
        // From and To share x = -60, so the move is purely vertical: from y = 120 to y = -60, a
        // distance of 180 units.
        menu->PauseButtonMove->From = {-60, 120};
        menu->PauseButtonMove->To = {-60, -60};
    }

    // Both builders get the transform of the button canvas as parent, so that canvas has to exist
    // before they run.
    BuildAbilityButtons(scene, &buttons->transform(), menu);
    BuildAirshipTools(scene, assets, eventManager, &buttons->transform(), gameManager);

    menu->ShowWaveNumber = true;
    engine::GameObject* banner = scene.CreateObject("WaveNoCanvas", &root->transform());
    menu->WaveNoCanvas = banner->AddComponent<engine::Canvas>();
    menu->WaveNoCanvas->sortingOrder = 60;
    // The banner starts disabled, and the localization listener below reads this same state to
    // tell whether a wave text is showing.
    menu->WaveNoCanvas->SetEnabled(false);
    menu->WaveNoText = scene.CreateObject("WaveNoText", &banner->transform())->AddComponent<engine::Text>();
    menu->WaveNoText->fontSize = 48;
    menu->WaveNoEffect = banner->AddComponent<ObjectFader>();
    // The fader works from this list, so the text has to be created first.
    menu->WaveNoEffect->FadedTexts = {menu->WaveNoText};

    menu->PauseGameDialog = AddPauseDialog(scene, menu);
    root->AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [menu] {
        // The text is rewritten only while the banner is enabled. A language change with the
        // banner off leaves the text untouched.
        if (menu->WaveNoCanvas && menu->WaveNoCanvas->enabled()) menu->WriteWaveText();
    };
    gameManager->InGameMenu = menu;

    // Finds the entry of a channel in whichever list is passed, which lets one helper serve state,
    // game and encounter events. The explicit auto& return matters: plain auto would copy the
    // entry, and listeners would be added to the copy.
    auto entryOf = [](auto& entries, auto* channel) -> auto& { return EventManager::EntryFor(entries, channel); };
    // The helper captures locals by reference because it is used only inside this function. The
    // listeners handed to it are stored beyond it, so they capture their pointers by value. The
    // first AddListener() yields the object on which the second one registers the function.
    auto onState = [&](GameStateEvent* channel, std::function<void(GAME_STATE)> listener) {
        entryOf(eventManager->GameStateEventsEntries, channel).AddListener().AddListener(std::move(listener));
    };
    auto onGame = [&](GameEvent* channel, std::function<void()> listener) {
        entryOf(eventManager->GameEventsEntries, channel).AddListener().AddListener(std::move(listener));
    };
    onState(assets.mainMenuInit, [menu](GAME_STATE s) { menu->MainMenuInit(s); });
    onState(assets.newGameStart, [menu](GAME_STATE s) { menu->NewGameStart(s); });
    onState(assets.levelFinishedInit, [menu](GAME_STATE s) { menu->LevelFinishedInit(s); });
    onGame(assets.spawnEnemiesStart, [menu] { menu->SpawnEnemiesStart(); });
    // The level shows its menu when it starts without an opening encounter and when play
    // goes on after one.
    onGame(assets.showInGameMenu, [menu] { menu->ShowAll(); });
    // Both channels lead to ShowAll, so a level that raises both calls it twice.
    onGame(assets.continueGameStart, [menu] { menu->ShowAll(); });
    onGame(assets.returnToMenu, [menu] { menu->HideAll(); });
    // Leaving a level ends whatever still held the in-game clock.
    CustomTime* inGameTime = assets.inGameTime;
    // A second listener on returnToMenu, next to HideAll. It holds a copy of the clock pointer
    // taken while building, so it does not depend on the assets object later, and a null clock is
    // skipped when the event arrives.
    onGame(assets.returnToMenu, [inGameTime] {
        if (inGameTime) inGameTime->ReleaseAll();
    });
    // Encounter listeners take three arguments, which neither helper above accepts, so this one is
    // registered directly.
    entryOf(eventManager->EncounterEventsEntries, assets.initEncounter)
        .AddListener()
        .AddListener([menu](Encounter* encounter, ENCOUNTER_PHASE_BM phase, bool setGlobalState) {
            menu->EncounterInit(encounter, phase, setGlobalState);
        });
    return menu;
}
