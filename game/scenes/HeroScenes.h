#pragma once
// The scene builders of the heroes' screens: the in-level ability buttons, the hero window
// and its open buttons over the heroes in the main menu, the ability detail window and the
// main menu's ability slots.

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class InGameMenu_BM;

// Builds the three ability buttons under the in-level menu's button canvas.
void BuildAbilityButtons(engine::Scene& scene, engine::Transform* canvas, InGameMenu_BM* menu);
