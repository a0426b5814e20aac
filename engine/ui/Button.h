#pragma once
// A tappable element. Its listeners run on a tap while it is interactable and its component
// is active and enabled; the graphic is the image that shows its state.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Image;

// The tints a button gives its graphic in each state, and how long a change takes.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
};

class Button : public Component {
public:
    // Numbered as the states are numbered everywhere buttons are tinted.
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable = true;
    Image* targetGraphic = nullptr;
    ColorBlock colors;
    std::vector<std::function<void()>> onClick;
    // Run when the pointer goes down on the button (before any release), for buttons that
    // start something held: same rule as a click.
    std::vector<std::function<void()>> onPointerDown;

    // A tap: runs every listener in order, or nothing when the button is locked or off.
    void Click();
    void PointerDown();

    // The pointer's relation to the button, as the pointer dispatch sees it.
    void SetPointerState(bool hovered, bool pressed);
    // Locked buttons show the disabled state whatever the pointer does.
    SelectionState currentState() const;
    // Tints the graphic for a state. The tint shows at once: a fade would need a clock of
    // its own, and buttons that want one replace this.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Applies the state again when it changed since the last call (the renderer calls it).
    void RefreshState();

private:
    bool hovered_ = false;
    bool pressed_ = false;
    int shownState_ = -1;
};

}  // namespace engine
