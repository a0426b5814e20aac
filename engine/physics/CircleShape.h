#pragma once
// A circle contact shape (see Shape.h).

#include "engine/physics/Shape.h"

namespace engine {

class CircleShape : public Shape {
public:
    float radius = 0.5f;

    std::vector<ShapePart> Parts(Vec2 scale) const override;
};

}  // namespace engine
