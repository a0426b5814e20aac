#pragma once
// A capsule contact shape (see Shape.h): a rectangle with round ends, fitted in `size`. Its
// axis runs along the longer side of the (scaled) size and its radius is half the shorter
// side; a square size makes a circle.

#include "engine/physics/Shape.h"

namespace engine {

class CapsuleShape : public Shape {
public:
    Vec2 size{0.5f, 1.0f};  // full width and height

    std::vector<ShapePart> Parts(Vec2 scale) const override;
};

}  // namespace engine
