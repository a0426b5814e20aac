#pragma once
// The airship's tools in a level: the rope definitions and projectile pools the airship
// levels name (assets/world/airships.json), the rope with its hook and segments, the one
// aiming pointer, and the rope's and the projectiles' aim buttons (assets/ui/aim_buttons.json).

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class Scene;
class Sprite;
class Transform;
}  // namespace engine
class UiScreen;
struct GameAssets;
class EventManager;
class GameManager;
class PoolManager_BM;
class ProjectileControllersPool;
class RopeDefinition;
class TargetAimButton;

// Registers every rope of the file's "Ropes" object under its name.
void LoadRopeDefinitions(const nlohmann::json& airships);
const RopeDefinition* FindRopeDefinition(const std::string& name);
// The pool of the projectile template `name`, with its template made in this scene; none for
// an unknown template. With `pools` the pool is made once a scene and held by that pool
// manager, which makes its first copies and takes them back on the return to the menu;
// without, the caller initialises it.
ProjectileControllersPool* AirshipProjectilePool(engine::Scene& scene, const std::string& name,
                                                 PoolManager_BM* pools);

// The rope object with its hook, its base and its segment template (kept under `templates`),
// under `parent`; not yet initialised.
class RopeScript;
RopeScript* BuildRope(engine::Scene& scene, engine::Transform* parent, engine::Transform* templates);

// The projectiles' aim button BuildAirshipTools made in this scene, or none.
TargetAimButton* ProjectileAimButtonOf(const engine::Scene& scene);

// The rope, the aiming pointer and the aim buttons (under the in-level menu's `buttonsCanvas`),
// the rope manager and the aiming controller on the game manager's list, and their channels.
void BuildAirshipTools(engine::Scene& scene, GameAssets& assets, EventManager* events,
                       engine::Transform* buttonsCanvas, GameManager* gameManager);

// A picture of the rope's folder (assets/sprites/rope/<name>.svg) at `size` world units.
const engine::Sprite* RopeScenePicture(const std::string& name, engine::Vec2 size);
// Binds the aim button "<prefix>AimButton" of an "aim_buttons" screen: it slides in from the
// right and its press starts the aiming.
TargetAimButton* BindRopeAimButton(const UiScreen& screen, const std::string& prefix);
