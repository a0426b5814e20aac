#pragma once
// The menu windows that slide up from below the screen: the dimmed backdrop, the panel with
// its background and title, and the slide itself.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class MenuWindow;
class UiScreen;

namespace SlidingWindow {

// Binds `window` on `root` (which already holds the window's canvas) to the screen's
// elements "Dim" (the backdrop, off until the window shows), "Panel" (the sliding panel and
// its background), "Title" and "TitleBgr", and adds the eased slide from below the screen.
// Returns the panel.
engine::Transform* Dress(const UiScreen& screen, engine::GameObject& root, MenuWindow& window);

}  // namespace SlidingWindow
