/*
 * Makes one circle part; uneven scales such as (2, 3) multiply the radius by 3.
 */
#include "engine/physics/CircleShape.h"

#include <algorithm>

namespace engine {

std::vector<ShapePart> CircleShape::Parts(Vec2 scale) const {
    ShapePart part;
    part.kind = ShapePart::Kind::Circle;
    part.center = offset;
    part.radius = radius * std::max(scale.x, scale.y);
    return {part};
}

}  // namespace engine
