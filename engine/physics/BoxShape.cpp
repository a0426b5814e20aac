/*
 * Describes the rectangle as one box part with scaled half extents: width 4 at scale 3 gives 6.
 */
#include "engine/physics/BoxShape.h"

#include <cmath>

namespace engine {

std::vector<ShapePart> BoxShape::Parts(Vec2 scale) const {
    ShapePart part;
    part.kind = ShapePart::Kind::Box;
    part.center = offset;
    part.halfExtents = Vec2(std::fabs(size.x) * scale.x * 0.5f, std::fabs(size.y) * scale.y * 0.5f);
    return {part};
}

}  // namespace engine
