#pragma once
// The menu windows that slide up from below the screen: the dimmed backdrop, the panel with
// its background and title, and the slide itself.

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class MenuWindow;

namespace SlidingWindow {

// Dresses `window` on `root` (which already holds the window's canvas): the backdrop "Dim"
// (off until the window shows), the "Panel" with its "Title" and "TitleBgr", and the eased
// slide from (0, -1200) to (0, 0). Returns the panel, which takes the window's contents.
engine::Transform* Dress(engine::Scene& scene, engine::GameObject& root, MenuWindow& window);

}  // namespace SlidingWindow
