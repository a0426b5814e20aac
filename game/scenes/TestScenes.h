#pragma once
// Scenes for developers that the game's start-up never loads, opened from the cheat panel's
// row of test scenes: the retired party-selection screen over the heroes of the stored
// progress, the game-state line, the closing encounter's scenery, units and their equipment,
// the shine effect and the rope.

namespace engine {
class SceneManager;
}  // namespace engine
struct GameAssets;

namespace SceneIndex {
inline constexpr int HeroSelectionTest = 10;
inline constexpr int GameStateTest = 11;
inline constexpr int EnvironmentTest = 12;
inline constexpr int CharactersTest = 13;
inline constexpr int ShineTest = 14;
inline constexpr int RopeTest = 15;
}  // namespace SceneIndex

// Registers the test scenes' builders with the scene manager.
void RegisterTestScenes(engine::SceneManager& scenes, GameAssets& assets);
