#pragma once
// Shows a sprite in the world while the component is enabled and visible. The window backend
// draws it centred on its object, sized by the sprite and the object's scale (a negative
// scale mirrors), turned by the object's rotation, lower sorting orders first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);
    SpriteRenderer& operator=(const SpriteRenderer&) = default;
    ~SpriteRenderer() override;
    // Every sprite renderer there is, in no order: what the window backend draws from.
    static const std::vector<SpriteRenderer*>& All();

    const Sprite* sprite = nullptr;
    bool visible = true;       // a hidden renderer keeps its sprite but draws nothing
    Color color{1, 1, 1, 1};   // multiplies the sprite's colours
    int sortingOrder = 0;      // a higher order draws over a lower one
};

}  // namespace engine
