#pragma once
// The airships of the main scene: the types and their levels from assets/world/airships.json
// (each level a template object with its picture, hit box, flight, following and collector),
// the areas' airships, the airships manager and its channels.

namespace engine {
class Scene;
}
struct GameAssets;
class EventManager;
class GameInitializer;
class EncountersManager_BM;
class CollectorsController_BM;
class AirshipsManager_BM;

AirshipsManager_BM* AddAirships(engine::Scene& scene, GameAssets& assets, EventManager* events,
                                GameInitializer* initializer, EncountersManager_BM* encounters,
                                CollectorsController_BM* collectors);
