#pragma once
// Lays out the canvases of the loaded scenes in pixels, in the order they are drawn, and finds
// what a tap at a screen point lands on. Both the renderer and the pointer dispatch read the
// same layout, so what is hit is what is seen.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Image;
class SceneManager;
class ScrollRect;
class Slider;
class Text;

// A rectangle in screen pixels, origin at the top left, y downwards.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // The part that lies inside `other` (an empty rectangle where they do not meet).
    ScreenRect Intersect(const ScreenRect& other) const;
    // Whether any of it lies inside `other`; a rectangle without width or height counts by
    // where it stands.
    bool Overlaps(const ScreenRect& other) const;
};

struct UiElement {
    GameObject* object = nullptr;
    ScreenRect rect;
    Image* image = nullptr;    // drawn when set
    Text* text = nullptr;      // drawn when set
    Button* button = nullptr;  // the button this element belongs to (its own or an ancestor's)
    Slider* slider = nullptr;  // the slider this element belongs to (its own or an ancestor's)
    ScrollRect* scroll = nullptr;  // the innermost scroll area it lies in (its own or an ancestor's)
    // Drawn and tapped only inside `clip` when `clipped`: the viewports of the scroll areas
    // above it, intersected.
    bool clipped = false;
    ScreenRect clip;
    Vec2 unitScale{1, 1};  // screen pixels per unit of its own rectangle (its canvas and scales)
    float fontScale = 1;   // a text is drawn at its font size times this (texts on world canvases)
    // Its turn in degrees (counter-clockwise, as its transforms' rotations add up) and the
    // point it turns about, as a share of its rectangle from the lower left. Only pictures
    // drawn whole show the turn; the rectangle itself is laid out unturned.
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};
};

// The enabled canvases on active objects: first the world canvases (those with a world
// camera, laid out through it), then the screen canvases; each group by sorting order (ties
// in scene order), each element after its parent. An object without a layout rectangle fills
// its parent. An element wholly outside its clip is left out; its children are still laid
// out, each by its own rectangle.
std::vector<UiElement> LayoutScreen(const SceneManager& scenes, Vec2 screenSize);

// The button that a tap at `point` reaches: the topmost element that catches taps (inside its
// clip) decides, and it must belong to an interactable, active button; anything else stops
// the tap.
Button* HitTest(const std::vector<UiElement>& layout, Vec2 point);

// The topmost laid-out element of the object named `name`, nullptr when none is laid out.
const UiElement* FindElement(const std::vector<UiElement>& layout, std::string_view name);

// Presses, moves, releases and wheel turns of one pointer. A button is clicked when the
// pointer goes up over the same button it went down on. A press that moves farther than
// `kDragThreshold` pixels inside a scroll area becomes a drag of that area and the pending
// click is cancelled. A press on a slider sets its value from the pointer's x, and so does
// every move until the release.
class PointerDispatch {
public:
    static constexpr float kDragThreshold = 8;

    void Down(const std::vector<UiElement>& layout, Vec2 point);
    void Up(const std::vector<UiElement>& layout, Vec2 point);
    void Move(const std::vector<UiElement>& layout, Vec2 point);
    // A tap as a person makes it: down and up at the same point.
    void Tap(const std::vector<UiElement>& layout, Vec2 point);
    // The wheel turned by `notches` (positive: away from the player) over `point`: scrolls the
    // scroll area under it towards the content's top (or its left, for an area that scrolls
    // only sideways).
    void Wheel(const std::vector<UiElement>& layout, Vec2 point, float notches);
    // Whether the pointer is moving content or a slider: the layout changes as it moves.
    bool dragging() const { return dragging_ || slider_.Get() != nullptr; }

    // The one pointer the player uses, as the last dispatch saw it: whether it is held down
    // and where it is (screen pixels). Game code that follows a held finger reads these.
    static bool Held();
    static Vec2 Position();

private:
    void SlideTo(const std::vector<UiElement>& layout, Vec2 point);

    ObjectRef<Button> pressed_;
    ObjectRef<Button> hovered_;
    ObjectRef<ScrollRect> scroll_;  // the scroll area the press may drag
    ObjectRef<Slider> slider_;      // the slider held down
    bool down_ = false;
    bool dragging_ = false;
    Vec2 pressedAt_;
    Vec2 last_;
};

// Taps the centre of the button's laid-out rectangle through `pointer`, as a person would. False,
// and nothing tapped, when the button is not laid out, has no size, or its centre reaches
// something else (a window over it, or the button locked).
bool TapCentre(PointerDispatch& pointer, const std::vector<UiElement>& layout, const Button& button);

}  // namespace engine
