#pragma once
// A picture as sprite renderers and images show it: the size of its bounds, which the game's
// sprite-fitting helpers read, and the file (SVG or PNG) the window backend draws it from,
// rasterised at the sizes it is drawn at.

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
public:
    Vec2 size{1, 1};   // width and height of its bounds, in world units
    std::string path;  // the picture's file, relative to the assets folder
};

}  // namespace engine
