#pragma once
// The developer's cheat panel in the main scene, kept or removed by the server tuning file.

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class ServerParameters;

// Builds the panel under `parent` (hidden, its opening button hidden) and joins it to the
// tuning file's decision. Returns the panel's object.
engine::GameObject* AddCheatsPanel(engine::Scene& scene, engine::Transform* parent, ServerParameters* parameters);
