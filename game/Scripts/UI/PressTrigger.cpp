/*
 * Compares the button's pressed state with the last known one each frame and calls out only when
 * it changes; being disabled while held counts as a release.
 */
#include "Scripts/UI/PressTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void PressTrigger::Update() {
    const bool pressed = Button && Button->IsActiveAndEnabled() &&
                         Button->currentState() == engine::Button::SelectionState::Pressed;
    if (pressed == held_) return;
    held_ = pressed;
    if (const Action& action = held_ ? OnPress : OnRelease) action(*this);
}

void PressTrigger::OnDisable() {
    if (!held_) return;
    held_ = false;
    if (OnRelease) OnRelease(*this);
}

void PressTrigger::OnCloned(const engine::CloneMap& map) {
    Button = map.Remap(Button);
    // A clone made during a press must not report a release for a press it never announced.
    held_ = false;
}
