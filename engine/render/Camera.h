#pragma once
// An orthographic camera: what part of the world a canvas or the screen shows.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 4.5f;  // half the visible height in world units
    float aspect = 16.0f / 9.0f;     // width over height of the viewport
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const { return orthographicSize * aspect; }
};

}  // namespace engine
