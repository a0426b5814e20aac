#pragma once
// The developer's cheat panel in the main scene, kept or removed by the server tuning file.

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class ServerParameters;
struct GameAssets;

// Builds the panel under `parent` (hidden, its opening button hidden) and joins it to the
// tuning file's decision. Returns the panel's object.
engine::GameObject* AddCheatsPanel(engine::Scene& scene, engine::Transform* parent, ServerParameters* parameters);

// Gives the panel in `scene` what its cheats work on: the party, the areas and the background.
// Does nothing when the panel is not there (the tuning file removed it).
void BindCheatsPanel(engine::Scene& scene, GameAssets& assets);
