#pragma once
// One part of a unit's rig: its sprite renderer, its place in the rig's drawing order and
// its ice look.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// The ice look of a part: tints the part's renderer a frosty blue while on.
class SpriteIceEffect : public engine::Component {
public:
    engine::SpriteRenderer* Renderer = nullptr;
    engine::Color Tint{0.55f, 0.8f, 1.0f, 1.0f};

    bool IsOn() const { return on_; }
    void SwitchOn();
    void SwitchOff();

private:
    bool on_ = false;
};

class BodyPartRenderer_BM : public engine::Component {
public:
    engine::SpriteRenderer* SpriteRenderer = nullptr;  // optional
    int IndexForZOrder = 0;
    SpriteIceEffect* IceEffect = nullptr;              // optional

    // A sprite drawn uniformly from the list (none for an empty list), then the ice look off.
    void SetupRendererArray(const std::vector<const engine::Sprite*>* sprites);
    // Sets the sprite and shows the renderer exactly when there is one; then the ice look off.
    void SetupRenderer(const engine::Sprite* sprite);
    void SetSortingOrder(int baseValue);
    void StartIceEffect();
    void StopIceEffect();
};
