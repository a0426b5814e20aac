#pragma once
// Where things show on the screen, in pixels from its lower-left corner: the space the
// tutorial's highlight and the tooltip are placed in.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}  // namespace engine

// A laid-out interface element by its rectangle's centre; anything else (a unit, a world
// object) through the game camera as the world is drawn.
engine::Vec3 UiScreenPoint(const engine::Transform& target);
// Screen pixels per world unit through the game camera (72 without one).
float UiPixelsPerUnit();
