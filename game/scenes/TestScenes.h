#pragma once
// Scenes for developers that the game's start-up never loads: the retired party-selection
// screen over the heroes of the stored progress.

namespace engine {
class SceneManager;
}  // namespace engine
struct GameAssets;

namespace SceneIndex {
inline constexpr int HeroSelectionTest = 10;
}  // namespace SceneIndex

// Registers the test scenes' builders with the scene manager.
void RegisterTestScenes(engine::SceneManager& scenes, GameAssets& assets);
