#pragma once
// Lays out the screen canvases of the loaded scenes in pixels, in the order they are drawn,
// and finds what a tap at a screen point lands on. Both the renderer and the pointer
// dispatch read the same layout, so what is hit is what is seen.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Image;
class SceneManager;
class Text;

// A rectangle in screen pixels, origin at the top left, y downwards.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct UiElement {
    GameObject* object = nullptr;
    ScreenRect rect;
    Image* image = nullptr;    // drawn when set
    Text* text = nullptr;      // drawn when set
    Button* button = nullptr;  // the button this element belongs to (its own or an ancestor's)
};

// Screen canvases (those without a world camera) that are enabled on active objects, by
// sorting order (ties in scene order), each element after its parent. An object without a
// layout rectangle fills its parent.
std::vector<UiElement> LayoutScreen(const SceneManager& scenes, Vec2 screenSize);

// The button that a tap at `point` reaches: the topmost element that catches taps decides,
// and it must belong to an interactable, active button; anything else stops the tap.
Button* HitTest(const std::vector<UiElement>& layout, Vec2 point);

// The topmost laid-out element of the object named `name`, nullptr when none is laid out.
const UiElement* FindElement(const std::vector<UiElement>& layout, std::string_view name);

// Presses and releases of one pointer: a button is clicked when the pointer goes up over the
// same button it went down on.
class PointerDispatch {
public:
    void Down(const std::vector<UiElement>& layout, Vec2 point);
    void Up(const std::vector<UiElement>& layout, Vec2 point);
    void Move(const std::vector<UiElement>& layout, Vec2 point);
    // A tap as a person makes it: down and up at the same point.
    void Tap(const std::vector<UiElement>& layout, Vec2 point);

private:
    ObjectRef<Button> pressed_;
    ObjectRef<Button> hovered_;
};

// Taps the centre of the button's laid-out rectangle through `pointer`, as a person would. False,
// and nothing tapped, when the button is not laid out, has no size, or its centre reaches
// something else (a window over it, or the button locked).
bool TapCentre(PointerDispatch& pointer, const std::vector<UiElement>& layout, const Button& button);

}  // namespace engine
