#pragma once
// A developer's rope launcher from before the aimed throw: each press of the pointer makes a
// copy of the rope template at the launcher's place. No scene of the game carries one; the
// airship's rope is thrown through RopeManager.

#include "engine/core/Component.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class ThrowHook : public engine::Component {
public:
    engine::GameObject* RopeTemplate = nullptr;
    engine::Camera* Camera = nullptr;
    engine::GameObject* CurrentRope = nullptr;  // the copy made by the last press

    void Update() override;

private:
    bool wasHeld_ = false;  // a press is the step the pointer goes down
};
