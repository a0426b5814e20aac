#pragma once
// Shows a sprite in the world while the component is enabled.
// Seam: the sprite it shows; drawing, colour and sorting join with the renderer.

#include "engine/core/Component.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
};

}  // namespace engine
