#pragma once
// A picture cut from a texture, as sprite renderers and images show it.
// Seam: the size of its bounds, which the game's sprite-fitting helpers read, and the file it
// comes from; the texture and the drawing come with the renderer.

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
public:
    Vec2 size{1, 1};   // width and height of its bounds, in world units
    std::string path;  // the picture's file, relative to the assets folder
};

}  // namespace engine
