#include "engine/ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Maps a point of an element's own rectangle (from its lower-left corner, y upwards, before
// scaling) to screen pixels, y upwards.
struct Frame {
    Vec2 origin;
    Vec2 scale{1, 1};
    Vec2 size;
};

bool Enabled(const Component* c) { return c && c->enabled(); }

void Visit(GameObject& object, const Frame& parent, Button* button, float screenHeight, std::vector<UiElement>& out) {
    if (!object.activeSelf()) return;
    const auto* rt = object.GetComponent<RectTransform>();
    Vec2 size = parent.size;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pivotLocal{parent.size.x * 0.5f, parent.size.y * 0.5f};
    if (rt) {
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
    frame.origin = {parent.origin.x + parent.scale.x * (pivotLocal.x - pivot.x * size.x * s.x),
                    parent.origin.y + parent.scale.y * (pivotLocal.y - pivot.y * size.y * s.y)};

    if (auto* own = object.GetComponent<Button>(); Enabled(own)) button = own;
    UiElement e;
    e.object = &object;
    const float w = size.x * frame.scale.x, h = size.y * frame.scale.y;
    const float left = std::min(frame.origin.x, frame.origin.x + w);
    const float bottom = std::min(frame.origin.y, frame.origin.y + h);
    e.rect = {left, screenHeight - (bottom + std::fabs(h)), std::fabs(w), std::fabs(h)};
    if (auto* image = object.GetComponent<Image>(); Enabled(image)) e.image = image;
    if (auto* text = object.GetComponent<Text>(); Enabled(text)) e.text = text;
    e.button = button;
    out.push_back(e);
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), frame, button, screenHeight, out);
}

bool UnderCanvas(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

std::vector<UiElement> LayoutScreen(const SceneManager& scenes, Vec2 screenSize) {
    std::vector<Canvas*> canvases;
    for (const auto& scene : scenes.loadedScenes())
        for (const auto& object : scene->objects()) {
            auto* canvas = object->GetComponent<Canvas>();
            if (!canvas || canvas->worldCamera || object->IsDestroyed() || UnderCanvas(*object)) continue;
            if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
        }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<UiElement> out;
    for (Canvas* canvas : canvases) {
        // The canvas itself spans the screen; its children are laid out inside it.
        Frame root;
        root.size = screenSize;
        GameObject& object = canvas->gameObject();
        Button* button = Enabled(object.GetComponent<Button>()) ? object.GetComponent<Button>() : nullptr;
        for (Transform* child : object.transform().children())
            Visit(child->gameObject(), root, button, screenSize.y, out);
    }
    return out;
}

Button* HitTest(const std::vector<UiElement>& layout, Vec2 point) {
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        const bool catches = (it->image && it->image->raycastTarget) || (it->button && &it->button->gameObject() == it->object);
        if (!catches || !it->rect.Contains(point)) continue;
        Button* b = it->button;
        if (b && b->interactable && b->IsActiveAndEnabled()) return b;
        return nullptr;
    }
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

void PointerDispatch::Down(const std::vector<UiElement>& layout, Vec2 point) {
    Button* b = HitTest(layout, point);
    pressed_ = b;
    if (b) b->SetPointerState(true, true);
}

void PointerDispatch::Up(const std::vector<UiElement>& layout, Vec2 point) {
    Button* pressed = pressed_.Get();
    pressed_ = nullptr;
    if (!pressed) return;
    Button* over = HitTest(layout, point);
    pressed->SetPointerState(over == pressed, false);
    if (over == pressed) pressed->Click();
}

void PointerDispatch::Move(const std::vector<UiElement>& layout, Vec2 point) {
    Button* over = HitTest(layout, point);
    Button* before = hovered_.Get();
    if (before && before != over) before->SetPointerState(false, before == pressed_.Get());
    hovered_ = over;
    if (over) over->SetPointerState(true, over == pressed_.Get());
}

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
