#pragma once
// The main scene's factories: the three factory objects made from the factories' content,
// each with its stats and its wall-clock check, the factories' controller with the chrono
// crystals and the perk panel's logic, their channel wiring and their place at start.

#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct GameAssets;
class EventManager;
class GameInitializer_BM;
class FactoriesManager_BM;
class ProcessedIndexedItemEvent;
class Factory_BM;
class MoveToFactory_BM;
class TimeBoostersDetail;
class Config_factories_BM;
class GlobalMessage;

void AddFactories(engine::Scene& scene, GameAssets& assets, engine::GameObject* controller, EventManager* eventManager,
                  GameInitializer_BM* initializerBM);

// The factory screen with its enhancements window, the factories tab's binding and the
// factory badges.
void BuildFactoryScreen(engine::Scene& scene, FactoriesManager_BM* manager, ProcessedIndexedItemEvent* productionStart);

// The factories' status buttons, the screen's close button and its production sounds.
void AddFactoryStatusButtons(engine::Scene& scene, FactoriesManager_BM* manager, EventManager* eventManager,
                             const std::vector<Factory_BM*>& factories);

// While the factory screen shows, the toast line of `message` appears over its machine.
void PlaceMessagesOverFactoryScreen(FactoriesManager_BM* manager, GlobalMessage* message);

// The factory screen's chrono crystals (icons, countdown, advert refill) and their
// confirmation window, opened by a crystal's tap through the show-time-booster channel.
TimeBoostersDetail* AddCrystalConfirmWindow(engine::Scene& scene, FactoriesManager_BM* manager,
                                            EventManager* eventManager, Config_factories_BM* config);

// Makes `icon` (an interface picture of 40 px) the template of the flying icons that arc from
// where goods are to where they go, the factory screen's and the reputation chest's.
MoveToFactory_BM* DressFlyingIcon(engine::GameObject& icon);
