#pragma once
// The airship's menu side: its detail button and badge on every level object, its moving
// parts, and the detail window, the list window, the menu swap and the operator button.

#include <nlohmann/json_fwd.hpp>

class AirshipVessel;
class AirshipsManager_BM;
class EventManager;
class GameInitializer;
struct GameAssets;
namespace engine {
class Scene;
}

// The level object's detail button and badge (a small world canvas below the hull), its
// propellers and intake, and its menu picture. `pictureDropY` is where the hull hangs.
void DressAirshipLevel(engine::Scene& scene, AirshipVessel& vessel, const nlohmann::json& entry, float pictureDropY);

// The detail and list windows, the swap effect and the operator button, wired to their
// channels.
void BuildAirshipMenus(engine::Scene& scene, GameAssets& assets, EventManager* events, GameInitializer* initializer,
                       AirshipsManager_BM* manager);
