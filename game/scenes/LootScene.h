#pragma once
// The level's loot in the main scene: the pooled loot objects, the collectors that stand in
// the scene and their controller, and their channels.

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine
struct GameAssets;
class ChestOpen_BM;
class DroppedObjectsPool;
class EventManager;
class GameInitializer;

// Builds the loot object template and its pool (held by the pool manager, which prepares
// it), the collectors, and wires them; gives the chest the pool. Returns the pool.
DroppedObjectsPool* AddLevelLoot(engine::Scene& scene, GameAssets& assets, EventManager* events,
                                 GameInitializer* initializer, ChestOpen_BM* chest);
