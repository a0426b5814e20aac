#pragma once
// The menu windows that slide up from below the screen: the dimmed backdrop, the panel with
// its background and title, and the slide itself.

namespace engine {
class GameObject;
class Scene;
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

// A whole menu window: a new object `object` with its canvas at `sortingOrder`, the window,
// the screen `screenName` built under it into `screen`, dressed as above and closed by the
// back key.
MenuWindow* Build(engine::Scene& scene, const char* object, const char* screenName, int sortingOrder, UiScreen& screen);

}  // namespace SlidingWindow
