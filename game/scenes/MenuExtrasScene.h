#pragma once
// The main menu's extras, built after the menu and the quests screens: the tab lifts, the
// quests tab's content, the reputation chest on the home tab, the play button's shine, the
// camp fire, the area decorations, the rate prompt, the healing window, the post box with
// its quest scrolls, and the channels that tie them to the rest of the game.

namespace engine { class Scene; }
struct GameAssets;
class EventManager;
class GameInitializer;
class GameManager;

void BuildMenuExtras(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameManager* gameManager,
                     GameInitializer* initializer);
