#pragma once
// The shop screen of the main scene: the offer window with its tabs and list, the buy/sell
// dialog, the renewal countdown and the advert buttons, wired to the game manager's shop
// channels.

namespace engine { class Scene; }
struct GameAssets;
class EventManager;
class GameInitializer;
class GameInitializer_BM;
class Shop_BM;

Shop_BM* BuildShop(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameInitializer* initializer,
                   GameInitializer_BM* initializerBM);
