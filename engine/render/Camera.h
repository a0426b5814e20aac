#pragma once
// An orthographic camera: what part of the world a canvas or the screen shows.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 4.5f;  // half the visible height in world units
    float aspect = 16.0f / 9.0f;     // width over height of the viewport
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const { return orthographicSize * aspect; }

    // The one mapping from the world to the screen, for the world's pictures and the world
    // canvases alike: the camera's height fills the screen (the width follows the screen's
    // own shape) and its position is the screen's centre. 0 for a camera that sees nothing.
    float PixelsPerUnit(float screenHeight) const {
        return orthographicSize > 0 ? screenHeight / (2 * orthographicSize) : 0.0f;
    }
    // A world point in screen pixels, origin at the top left, y downwards.
    Vec2 WorldToScreenPoint(Vec3 world, Vec2 screen) const {
        const float ppu = PixelsPerUnit(screen.y);
        const Vec3 eye = transform().position();
        return {screen.x * 0.5f + (world.x - eye.x) * ppu, screen.y * 0.5f - (world.y - eye.y) * ppu};
    }
};

}  // namespace engine
