/*
 * Turns the canvases of the loaded scenes into a flat list of elements with screen rectangles, in
 * drawing order, and steers the pointer by such a list. LayoutScreen picks and sorts the root
 * canvases, and Visit walks their trees, handing down size, scale, clip and controls.
 * PointerDispatch searches the list from its end, so the topmost element wins, and turns presses
 * into slider moves, content drags or clicks. Frames are computed with y upwards, while the
 * finished rectangles and the pointer's points have y downwards.
 */
#include "engine/ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    // Rectangles that do not meet give a size of 0, never a negative one: spans 0 to 10 and 20 to
    // 30 have left 20 and right 10, so the width is 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool ScreenRect::Overlaps(const ScreenRect& o) const {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap, while
    // one of zero width lying inside the other does.
    return x < o.x + o.w && x + w > o.x && y < o.y + o.h && y + h > o.y;
}

namespace {

// Maps a point of an element's own rectangle (from its lower-left corner, y upwards, before
// scaling) to screen pixels, y upwards.
struct Frame {
    // Where the element's own corner (0, 0) lands; under a negative scale that is the right or the
    // upper edge on the screen.
    Vec2 origin;
    Vec2 scale{1, 1};
    Vec2 size;
};

// What an element takes over from the elements above it.
struct Inherited {
    // The nearest enabled button at or above the element, so a press on a label inside a button
    // reaches that button.
    Button* button = nullptr;
    Slider* slider = nullptr;
    ScrollRect* scroll = nullptr;
    bool clipped = false;
    // Meaningful only while clipped is true.
    ScreenRect clip;
    bool scaleText = false;  // world canvases: texts follow the canvas's scale
    float rotation = 0;      // the turns of the objects above, added up
    float screenHeight = 0;
};

bool Enabled(const Component* c) { return c && c->enabled(); }

// Takes over the element's own controls and fills in what it shows and where it is drawn.
UiElement MakeElement(GameObject& object, const Frame& frame, Inherited& in) {
    // The controls are written to the caller's Inherited, which then goes on to the children; that
    // is how they learn of a button or slider above them.
    if (auto* own = object.GetComponent<Button>(); Enabled(own)) in.button = own;
    if (auto* own = object.GetComponent<Slider>(); Enabled(own)) in.slider = own;
    UiElement e;
    e.object = &object;
    const float w = frame.size.x * frame.scale.x, h = frame.size.y * frame.scale.y;
    // A negative scale makes w or h negative, so the lower edge is found with min and the size
    // with fabs: origin 100 and w -40 give left 60 and width 40. The flip to y downwards needs the
    // upper edge: on a screen 720 high, bottom 100 and height 50 give a top of 570.
    const float left = std::min(frame.origin.x, frame.origin.x + w);
    const float bottom = std::min(frame.origin.y, frame.origin.y + h);
    e.rect = {left, in.screenHeight - (bottom + std::fabs(h)), std::fabs(w), std::fabs(h)};
    if (auto* image = object.GetComponent<Image>(); Enabled(image)) e.image = image;
    if (auto* text = object.GetComponent<Text>(); Enabled(text)) e.text = text;
    e.unitScale = {std::fabs(frame.scale.x), std::fabs(frame.scale.y)};
    // The turn is handed on beside the rectangle, which itself stays unturned; hit tests use that
    // unturned rectangle.
    in.rotation += object.transform().localRotation();
    e.rotation = in.rotation;
    if (const auto* rt = object.GetComponent<RectTransform>()) e.pivot = rt->pivot;
    if (in.scaleText) e.fontScale = e.unitScale.y;
    e.button = in.button;
    e.slider = in.slider;
    e.clipped = in.clipped;
    e.clip = in.clip;
    // A scroll area is the viewport of what lies under it, not of itself.
    if (auto* scroll = object.GetComponent<ScrollRect>(); Enabled(scroll)) {
        // Laying out writes to the scroll area here, before its children are visited, so they are
        // placed from the content's position after the clamp.
        scroll->viewportSize = frame.size;
        scroll->Clamp();  // content that shrank since the last frame comes back inside
        in.scroll = scroll;
        // A scroll area inside another shows no more than both let through.
        in.clip = in.clipped ? in.clip.Intersect(e.rect) : e.rect;
        in.clipped = true;
    }
    // Set after the block above, so a scroll area's own element names itself and a drag begun on
    // its bare background can scroll it.
    e.scroll = in.scroll;
    return e;
}

// Takes in by value, so what an element adds reaches its children but not its siblings. An element
// is appended before its children, which therefore draw over it and are hit first.
void Visit(GameObject& object, const Frame& parent, Inherited in, std::vector<UiElement>& out) {
    if (!object.activeSelf()) return;
    const auto* rt = object.GetComponent<RectTransform>();
    // These defaults serve an object without a RectTransform: it takes its parent's size and sits
    // at its centre.
    Vec2 size = parent.size;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pivotLocal{parent.size.x * 0.5f, parent.size.y * 0.5f};
    if (rt) {
        // In a parent 200 wide, anchors 0 and 1 with sizeDelta -20 give a width of 180. With pivot
        // 0.5 and no offset, pivotLocal is then 100 and the left edge 100 - 90 = 10, a margin of
        // 10 on both sides.
        size = {parent.size.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                parent.size.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
        pivot = rt->pivot;
        pivotLocal = {parent.size.x * Lerp(rt->anchorMin.x, rt->anchorMax.x, pivot.x) + rt->anchoredPosition.x,
                      parent.size.y * Lerp(rt->anchorMin.y, rt->anchorMax.y, pivot.y) + rt->anchoredPosition.y};
    }
    const Vec3 s = object.transform().localScale();
    Frame frame;
    frame.size = size;
    frame.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // The object's own scale shrinks the distance from the pivot to the corner, so the pivot stays
    // put: the same element at scale 0.5 starts at 100 - 45 = 55, is 90 wide and is still centred
    // on 100.
    frame.origin = {parent.origin.x + parent.scale.x * (pivotLocal.x - pivot.x * size.x * s.x),
                    parent.origin.y + parent.scale.y * (pivotLocal.y - pivot.y * size.y * s.y)};

    // Saved first, because MakeElement narrows in.clip when this element is a scroll area.
    const bool clippedBefore = in.clipped;
    const ScreenRect clipBefore = in.clip;
    UiElement e = MakeElement(object, frame, in);
    // Measured against the clip it is drawn in, not the one its own scroll area makes.
    if (!clippedBefore || e.rect.Overlaps(clipBefore)) out.push_back(e);
    // Children are visited even when the element was left out, since they may lie outside its
    // rectangle and inside the clip.
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), frame, in, out);
}

// Starts at the parent and counts disabled canvases too, so a canvas nested in another is not laid
// out as a root of its own.
bool UnderCanvas(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

// A world canvas: its rectangle's pivot sits on the object's world position, and a canvas
// unit is |the object's scale| world units, seen through the canvas's camera. A mirrored
// object (a unit facing left) does not mirror its canvas.
void LayoutWorldCanvas(Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& out) {
    const Camera* camera = canvas.worldCamera;
    // The camera must be set, which SeesTheWorld checks beforehand. With orthographicSize 4.5 and
    // a screen 720 high this is 80 pixels per world unit, so an object scale of 0.01 makes a
    // canvas unit 0.8 pixels.
    const float ppu = camera->PixelsPerUnit(screenSize.y);
    GameObject& object = canvas.gameObject();
    const auto* rt = object.GetComponent<RectTransform>();
    const Vec3 scale = object.transform().lossyScale();
    Frame root;
    root.size = rt ? rt->sizeDelta : Vec2{};
    root.scale = {std::fabs(scale.x) * ppu, std::fabs(scale.y) * ppu};
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    const Vec2 at = camera->WorldToScreenPoint(object.transform().position(), screenSize);
    // WorldToScreenPoint answers with y downwards while frames run upwards, hence screenSize.y -
    // at.y.
    root.origin = {at.x - pivot.x * root.size.x * root.scale.x, (screenSize.y - at.y) - pivot.y * root.size.y * root.scale.y};
    Inherited in;
    in.scaleText = true;
    in.screenHeight = screenSize.y;
    out.push_back(MakeElement(object, root, in));
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), root, in, out);
}

void LayoutScreenCanvas(Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& out) {
    // The canvas itself spans the screen; its children are laid out inside it.
    Frame root;
    // The scale keeps its default of 1, so a canvas unit is a pixel.
    root.size = screenSize;
    GameObject& object = canvas.gameObject();
    Inherited in;
    in.screenHeight = screenSize.y;
    // The canvas object gets no element here and so never passes through MakeElement; its button
    // is handed to the children directly.
    if (auto* b = object.GetComponent<Button>(); Enabled(b)) in.button = b;
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), root, in, out);
}

bool SeesTheWorld(const Canvas& canvas) {
    // A size of 0 or less would give 0 pixels per unit and collapse the canvas to a point.
    return canvas.worldCamera && canvas.worldCamera->IsActiveAndEnabled() && canvas.worldCamera->orthographicSize > 0;
}

// The element a press at `point` lands on: the topmost that catches taps, inside its clip.
const UiElement* Catcher(const std::vector<UiElement>& layout, Vec2 point) {
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        // A control's own object catches presses even without an image. Its children carry the
        // control too, but catch presses only through an image with raycastTarget; otherwise the
        // search goes on to what lies beneath.
        const bool own = (it->button && &it->button->gameObject() == it->object) ||
                         (it->slider && &it->slider->gameObject() == it->object) ||
                         (it->scroll && &it->scroll->gameObject() == it->object);
        const bool catches = (it->image && it->image->raycastTarget) || own;
        if (!catches || !it->rect.Contains(point) || (it->clipped && !it->clip.Contains(point))) continue;
        return &*it;
    }
    return nullptr;
}

// Null when the object has no element, as when it is inactive or wholly outside its clip.
const UiElement* ElementOf(const std::vector<UiElement>& layout, const GameObject& object) {
    for (const UiElement& e : layout)
        if (e.object == &object) return &e;
    return nullptr;
}

bool Live(const Slider* s) { return s && s->interactable && s->IsActiveAndEnabled(); }

}  // namespace

std::vector<UiElement> LayoutScreen(const SceneManager& scenes, Vec2 screenSize) {
    // The canvases of the loaded scenes, in scene order: a canvas is its object's first, on
    // an active object under no other canvas.
    struct Found {
        Canvas* canvas;
        std::size_t scene;
        std::uint64_t order;
    };
    std::vector<Found> found;
    const auto& loaded = scenes.loadedScenes();
    for (Canvas* canvas : Canvas::All()) {
        // The cheap flags first: most canvases are asleep in pools.
        if (!canvas->HasObject() || !canvas->enabled()) continue;
        GameObject& object = canvas->gameObject();
        if (!object.activeInHierarchy() || object.IsDestroyed()) continue;
        // Finds the scene's position among the loaded ones for the sort below; a canvas whose
        // scene is not among them is skipped.
        std::size_t at = 0;
        while (at < loaded.size() && loaded[at].get() != &object.scene()) ++at;
        if (at == loaded.size()) continue;
        if (object.GetComponent<Canvas>() != canvas || UnderCanvas(object) || !canvas->IsActiveAndEnabled()) continue;
        found.push_back({canvas, at, object.creationOrder()});
    }
    // The registry's order changes as canvases are destroyed, so ties in sortingOrder are settled
    // by scene and then by creation order; otherwise equal canvases could swap places between
    // frames.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.scene != b.scene ? a.scene < b.scene : a.order < b.order;
    });
    std::vector<Canvas*> world, screen;
    for (const Found& f : found) {
        // A canvas with a camera that sees nothing goes in neither list; it does not fall back to
        // the screen.
        if (!f.canvas->worldCamera) screen.push_back(f.canvas);
        else if (SeesTheWorld(*f.canvas)) world.push_back(f.canvas);
    }

    std::vector<UiElement> out;
    // World canvases come first, so a screen canvas covers them whatever their sorting orders;
    // those orders count only within each group.
    for (Canvas* canvas : world) LayoutWorldCanvas(*canvas, screenSize, out);
    for (Canvas* canvas : screen) LayoutScreenCanvas(*canvas, screenSize, out);
    return out;
}

Button* HitTest(const std::vector<UiElement>& layout, Vec2 point) {
    // Whatever catches the press ends the search: a locked button or a plain panel on top gives
    // null, not the button beneath it.
    const UiElement* e = Catcher(layout, point);
    if (!e) return nullptr;
    Button* b = e->button;
    if (b && b->interactable && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

const UiElement* FindElement(const std::vector<UiElement>& layout, std::string_view name) {
    for (auto it = layout.rbegin(); it != layout.rend(); ++it)
        if (it->object && it->object->name() == name) return &*it;
    return nullptr;
}

void PointerDispatch::Tap(const std::vector<UiElement>& layout, Vec2 point) {
    Down(layout, point);
    Up(layout, point);
}

namespace {
// One pair for all dispatchers. Down and Up write it before any listener runs, so a press listener
// sees the pointer held and a click listener sees it released.
bool pointerHeld = false;
Vec2 pointerAt{};
}  // namespace

bool PointerDispatch::Held() { return pointerHeld; }
Vec2 PointerDispatch::Position() { return pointerAt; }

void PointerDispatch::Down(const std::vector<UiElement>& layout, Vec2 point) {
    pointerHeld = true;
    pointerAt = point;
    down_ = true;
    dragging_ = false;
    pressedAt_ = last_ = point;
    pressed_ = nullptr;
    scroll_ = nullptr;
    slider_ = nullptr;
    const UiElement* e = Catcher(layout, point);
    // A live slider takes the press for itself: no button or scroll area is recorded, so dragging
    // it cannot move a list around it. The value jumps to the pressed point at once.
    if (e && Live(e->slider)) {
        slider_ = e->slider;
        SlideTo(layout, point);
        return;
    }
    // A button and a scroll area can both be recorded for one press; Move decides whether it
    // becomes a drag, and Up whether it is a click.
    Button* b = HitTest(layout, point);
    pressed_ = b;
    if (b) b->SetPointerState(true, true);
    if (b) b->PointerDown();
    if (e && e->scroll && e->scroll->IsActiveAndEnabled()) scroll_ = e->scroll;
}

void PointerDispatch::Up(const std::vector<UiElement>& layout, Vec2 point) {
    pointerHeld = false;
    pointerAt = point;
    down_ = false;
    dragging_ = false;
    scroll_ = nullptr;
    if (slider_.Get()) {
        SlideTo(layout, point);
        slider_ = nullptr;
    }
    Button* pressed = pressed_.Get();
    // Forgotten before Click runs, so that a press started by a listener is not wiped afterwards.
    pressed_ = nullptr;
    if (!pressed) return;
    // Releasing elsewhere clears the pressed look without a click. After a drag there is no
    // pressed button left, because Move dropped it.
    Button* over = HitTest(layout, point);
    pressed->SetPointerState(over == pressed, false);
    if (over == pressed) pressed->Click();
}

void PointerDispatch::Move(const std::vector<UiElement>& layout, Vec2 point) {
    pointerAt = point;
    if (down_ && slider_.Get()) {
        SlideTo(layout, point);
        return;
    }
    // Until the pointer is more than kDragThreshold from where it went down, the button keeps its
    // press. Past that the press stays a drag until the next Up or Down, and the button is
    // released without a click.
    if (down_ && !dragging_) {
        if (ScrollRect* scroll = scroll_.Get(); scroll && std::hypot(point.x - pressedAt_.x, point.y - pressedAt_.y) > kDragThreshold) {
            dragging_ = true;
            last_ = pressedAt_;  // the content follows from where the press began
            if (Button* pressed = pressed_.Get()) pressed->SetPointerState(false, false);
            pressed_ = nullptr;
        }
    }
    if (dragging_) {
        ScrollRect* scroll = scroll_.Get();
        // The scale is read from the current layout: 30 pixels at a unitScale of 1.5 move the
        // content 20 units. Without a viewport or with a zero scale nothing scrolls, but last_
        // still advances, so the content does not jump later.
        const UiElement* viewport = scroll ? ElementOf(layout, scroll->gameObject()) : nullptr;
        if (viewport && viewport->unitScale.x > 0 && viewport->unitScale.y > 0)
            // Screen pixels run downwards; the content's units run upwards.
            scroll->ScrollBy({(point.x - last_.x) / viewport->unitScale.x, -(point.y - last_.y) / viewport->unitScale.y});
        last_ = point;
        return;
    }
    Button* over = HitTest(layout, point);
    Button* before = hovered_.Get();
    // A held button keeps its pressed flag when the pointer slides off, so it goes on showing
    // Pressed until Up clears it.
    if (before && before != over) before->SetPointerState(false, before == pressed_.Get());
    hovered_ = over;
    if (over) over->SetPointerState(true, over == pressed_.Get());
}

void PointerDispatch::Wheel(const std::vector<UiElement>& layout, Vec2 point, float notches) {
    const UiElement* e = Catcher(layout, point);
    // The innermost scroll area under the pointer takes the wheel; when it is off, the turn is not
    // passed to an outer one.
    ScrollRect* scroll = e ? e->scroll : nullptr;
    if (!scroll || !scroll->IsActiveAndEnabled()) return;
    const float step = notches * scroll->scrollSensitivity;
    // Away from the player shows what lies above: the content moves down (or right).
    if (scroll->vertical) scroll->ScrollBy({0, -step});
    else scroll->ScrollBy({step, 0});
}

void PointerDispatch::SlideTo(const std::vector<UiElement>& layout, Vec2 point) {
    Slider* slider = slider_.Get();
    if (!Live(slider)) return;
    const UiElement* e = ElementOf(layout, slider->gameObject());
    if (!e || e->rect.w <= 0) return;
    // The share of the slider's own width: with the left edge at 100 and a width of 200, a point
    // at 150 gives 0.25. Points beyond either end give values below 0 or above 1, passed on as
    // they are.
    slider->SetNormalizedValue((point.x - e->rect.x) / e->rect.w);
}

// Returns false without moving the pointer when the button has no element, an empty rectangle, or
// a centre that is covered, clipped away or locked. Testing the hit first keeps the tap from
// landing on something else.
bool TapCentre(PointerDispatch& pointer, const std::vector<UiElement>& layout, const Button& button) {
    const GameObject* object = &button.gameObject();
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        if (it->object != object) continue;
        if (it->rect.w <= 0 || it->rect.h <= 0) return false;
        const Vec2 centre{it->rect.x + it->rect.w * 0.5f, it->rect.y + it->rect.h * 0.5f};
        if (HitTest(layout, centre) != &button) return false;
        pointer.Tap(layout, centre);
        return true;
    }
    return false;
}

}  // namespace engine
