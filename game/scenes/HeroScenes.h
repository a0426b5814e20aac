#pragma once
// The scene builders of the heroes' screens: the in-level ability buttons, the hero window
// and its open buttons over the heroes in the main menu, the ability detail window and the
// main menu's ability slots.

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class InGameMenu_BM;
class EventManager;
class GameInitializer;
class GameManager;
class PlayerInfo_BM;
class AbilitiesManager;
struct GameAssets;
namespace engine {
class Camera;
}

// Builds the three ability buttons under the in-level menu's button canvas.
void BuildAbilityButtons(engine::Scene& scene, engine::Transform* canvas, InGameMenu_BM* menu);

// Builds the hero window, wires it to its channels, puts an open button over every hero of
// the party (shown in the main menu) and has the game initialiser set the window up.
PlayerInfo_BM* BuildHeroWindow(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                               GameInitializer* initializer, GameManager* gameManager, engine::Camera* gameCamera);

// Builds the main menu's three ability slots onto the manager (before its Initialize) and the
// ability detail window they open; the slots show with the menu and go when a level starts.
void BuildAbilityScreens(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                         AbilitiesManager* abilities);
