#pragma once
// The tutorial in the main scene: its canvas (fader, highlight, hand, message box, skip
// button), the manager, and every sequence with its steps, bound to the screens' hooks.

namespace engine {
class Scene;
}  // namespace engine
struct GameAssets;
class EventManager;
class GameInitializer;
class GameInitializer_BM;
class InGameMenu_BM;
class TutorialManager_BM;

TutorialManager_BM* BuildTutorial(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                                  GameInitializer* initializer, GameInitializer_BM* initializerBM,
                                  InGameMenu_BM* inGameMenu);

// The sequences over the menus' screens, the levels' later moments and the aim button, with
// the screens' hooks that start them. Called once every screen of the main scene is built.
void AddScreenTutorials(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                        TutorialManager_BM* manager, GameInitializer_BM* initializerBM, InGameMenu_BM* inGameMenu);
