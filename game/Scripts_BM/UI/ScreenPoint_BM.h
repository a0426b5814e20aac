#pragma once
// Where a laid-out interface element stands in the world as the game camera sees it: the
// flying items live on world canvases and start or land on elements of screen canvases.

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
}

struct ScreenPoint_BM {
    engine::Vec3 world;  // the element's centre, z 0
    float worldWidth = 0;  // its width in world units
};

// False when there is no game camera or the element is not laid out (inactive, on a canvas
// that is off, or on no canvas).
bool WorldPointOf(const engine::GameObject* object, ScreenPoint_BM& point);

// A flying picture on a screen canvas (drawn over every world canvas and under none of the
// screens below its order) stands where the game camera sees `world`: its anchored position
// is set from it. Nothing happens for a canvas that draws in the world itself.
void PlaceOverScreens(const engine::Canvas* canvas, engine::Image* picture, engine::Vec3 world);
