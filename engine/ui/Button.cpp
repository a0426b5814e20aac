/*
 * Runs a button's listeners on a tap or a press, and keeps its graphic tinted to match its state.
 * SetPointerState just stores two flags; the tint follows at the next RefreshState, which derives
 * the state from them and touches the graphic when it differs from the one last shown.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Image.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A copy: a listener may rebind the button's listeners while the tap runs.
    const std::vector<std::function<void()>> listeners = onClick;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void Button::PointerDown() {
    if (!interactable || !IsActiveAndEnabled()) return;
    const std::vector<std::function<void()>> listeners = onPointerDown;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void Button::SetPointerState(bool hovered, bool pressed) {
    hovered_ = hovered;
    pressed_ = pressed;
}

Button::SelectionState Button::currentState() const {
    // The order of the tests is the priority: a locked button that is held reads Disabled, and one
    // both held and hovered reads Pressed.
    if (!interactable) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::DoStateTransition(SelectionState state, bool) {
    if (!targetGraphic) return;
    switch (state) {
        case SelectionState::Normal: targetGraphic->stateTint = colors.normalColor; break;
        case SelectionState::Highlighted: targetGraphic->stateTint = colors.highlightedColor; break;
        case SelectionState::Pressed: targetGraphic->stateTint = colors.pressedColor; break;
        case SelectionState::Selected: targetGraphic->stateTint = colors.selectedColor; break;
        case SelectionState::Disabled: targetGraphic->stateTint = colors.disabledColor; break;
    }
}

void Button::RefreshState() {
    const SelectionState state = currentState();
    // shownState_ starts at -1, which equals no state, so the first call applies a tint even for
    // Normal and passes instant as true.
    if (static_cast<int>(state) == shownState_) return;
    DoStateTransition(state, shownState_ < 0);
    shownState_ = static_cast<int>(state);
}

}  // namespace engine
