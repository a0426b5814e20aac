#pragma once
// The quests-and-cards screens of the main scene: the quest board, the boost-card window
// with its card detail and summon results, and the menu's buttons to them with the
// reputation chest.

namespace engine { class Scene; }
struct GameAssets;
class EventManager;
class GameInitializer;

void BuildQuestsAndCards(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                         GameInitializer* initializer);
