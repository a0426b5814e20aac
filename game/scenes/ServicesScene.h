#pragma once
// The main scene's services: the advert manager and its full-screen panel, the audio
// manager with its sources and clips, the toast line and the side-quest manager, with their
// channel wiring and their place in the start-up order.

namespace engine { class Scene; }
struct GameAssets;
class EventManager;
class GameInitializer;

void AddServices(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameInitializer* initializer);
