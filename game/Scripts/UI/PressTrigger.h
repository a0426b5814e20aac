#pragma once
// A press held on a button: a call when the pointer goes down on it and one when it lets go
// (or the button goes away), as a tooltip needs. The calls get the trigger itself, so a
// trigger cloned with its object (a list slot) acts on its own copy.

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Button;
}  // namespace engine

class PressTrigger : public engine::Component {
public:
    using Action = std::function<void(PressTrigger&)>;

    engine::Button* Button = nullptr;
    Action OnPress;
    Action OnRelease;

    bool Held() const { return held_; }

    void Update() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool held_ = false;
};
