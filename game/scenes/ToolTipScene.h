#pragma once
// The tooltip bubble of the main scene, listening to the two tooltip channels, and the press
// that opens it on the list slots that show it.

namespace engine {
class Scene;
}  // namespace engine
struct GameAssets;
class EventManager;
class GameInitializer;
class ScrollViewSlot;
class ToolTip_BM;

ToolTip_BM* BuildToolTip(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameInitializer* initializer);
// A press held on the slot shows the tooltip of its item, the release hides it; the slot
// (a template) passes both on to its clones.
void AddSlotToolTip(ScrollViewSlot& slot);
// Binds the tooltip to what is built after it: the factory screen's list slots, and the hero
// page's stat rows (a press held on a stat's name explains the stat). Called once every
// screen of the main scene is built.
void BindToolTips(engine::Scene& scene);
