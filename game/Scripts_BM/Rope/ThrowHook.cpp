/*
 * Compares the pointer with its state at the last update, so that one long press makes one copy,
 * not one a frame.
 */
#include "Scripts_BM/Rope/ThrowHook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScreenLayout.h"

void ThrowHook::Update() {
    const bool held = engine::PointerDispatch::Held();
    const bool pressed = held && !wasHeld_;
    wasHeld_ = held;
    if (!pressed || !RopeTemplate) return;
    CurrentRope = engine::GameObject::Instantiate(*RopeTemplate);
    CurrentRope->transform().SetPosition(transform().position());
}
