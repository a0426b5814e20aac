#pragma once
// A rectangle contact shape (see Shape.h), axis-aligned in its object's space.

#include "engine/physics/Shape.h"

namespace engine {

class BoxShape : public Shape {
public:
    Vec2 size{1, 1};  // full width and height

    std::vector<ShapePart> Parts(Vec2 scale) const override;
};

}  // namespace engine
