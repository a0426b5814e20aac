#pragma once
// The level's loot in the main scene: the pooled loot objects, the collectors that stand in
// the scene and their controller, and their channels.

namespace engine {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace engine
struct GameAssets;
class ChestOpen_BM;
class CaughtCharactersPool;
class DroppedObjectsPool;
class EventManager;
class GameInitializer;

// The height the units' feet stand at in a level (their places are half a unit higher):
// where loot lies and the chest stands.
inline constexpr float kLootGroundY = -0.5f;

// The pools of the level's loot; the pool manager prepares and clears them.
struct LevelLootPools {
    DroppedObjectsPool* droppedObjects = nullptr;
    CaughtCharactersPool* caughtCharacters = nullptr;  // the nets that carry an item to the collectors
};

// The template of one dropped object (loot or a bone) under `holder`, which stays inactive.
engine::GameObject* BuildLootTemplate(engine::Scene& scene, engine::Transform* holder);

// Builds the templates of the loot objects and of the carrying nets with their pools, the
// collectors, and wires them; gives the chest the loot pool.
LevelLootPools AddLevelLoot(engine::Scene& scene, GameAssets& assets, EventManager* events,
                            GameInitializer* initializer, ChestOpen_BM* chest);
