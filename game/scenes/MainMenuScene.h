#pragma once
// The main menu of the main scene: the tab bar with its five tabs, the play button and its
// gate with the healing panel, the options window, the world map with its replay dialog and
// the quit dialog, joined to the game manager's order and to the menu's channels.

class EventManager;
class GameInitializer;
class GameInitializer_BM;
class GameManager;
class GameManager_BM;
class MenuManager_BM;
class NewAreaInfo;
struct GameAssets;
namespace engine {
class Scene;
}

MenuManager_BM* BuildMainMenu(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                              GameManager* gameManager, GameInitializer* initializer,
                              GameInitializer_BM* initializerBM);

// The window that introduces a new area on the way to the menu; closing it lets the game
// manager show the menu.
NewAreaInfo* AddNewAreaInfo(engine::Scene& scene, GameManager_BM* gameManagerBM);
