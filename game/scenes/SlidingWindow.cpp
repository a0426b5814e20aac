/*
 * Binds a window component to the elements of a built screen and gives it an eased slide between a
 * hidden and a shown position. Build creates the object, canvas and window and then calls Dress;
 * code with a root object of its own calls Dress alone, once its window and screen exist.
 */
#include "scenes/SlidingWindow.h"

#include "Scripts/UI/MenuMove.h"
#include "Scripts/UI/MenuWindow.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiScreen.h"

namespace SlidingWindow {

engine::Transform* Dress(const UiScreen& screen, engine::GameObject& root, MenuWindow& window) {
    window.Fader = screen.Get<engine::Image>("Dim");
    if (window.Fader) window.Fader->SetEnabled(false);  // on only while the window is up
    engine::GameObject* panel = screen.Object("Panel");
    window.rt = screen.Get<engine::RectTransform>("Panel");
    window.WindowBgr = screen.Get<engine::Image>("Panel");
    window.TitleText = screen.Get<engine::Text>("Title");
    window.TitleBgr = screen.Get<engine::Image>("TitleBgr");
    window.ShowEffect = MenuWindow::ShowEffectType::move;
    // Far enough below a 720-pixel screen that the whole panel is out of sight.
    window.PositionHidden = {0, -1200};
    // The shown position is wherever the layout placed the panel, so it must be read before a
    // slide moves it. A panel laid out at (0, 0) travels 1200 units up.
    window.PositionShown = window.rt ? window.rt->anchoredPosition : engine::Vec2{};
    window.MenuMove = root.AddComponent<MenuMove>();
    window.MenuMove->rt = window.rt;
    window.MenuMove->PosCurveX = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    window.MenuMove->PosCurveY = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Without a panel the root stands in, so the result is never null.
    return panel ? &panel->transform() : &root.transform();
}

MenuWindow* Build(engine::Scene& scene, const char* object, const char* screenName, int sortingOrder, UiScreen& screen) {
    engine::GameObject* root = scene.CreateObject(object);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* window = root->AddComponent<MenuWindow>();
    window->Canvas = canvas;
    // Must come before Dress, which looks its elements up in this screen.
    screen = UiScreen::Build(scene, &root->transform(), screenName);
    Dress(screen, *root, *window);
    window->CloseOnBackKey = true;
    return window;
}

}  // namespace SlidingWindow
