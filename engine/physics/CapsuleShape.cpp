#include "engine/physics/CapsuleShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<ShapePart> CapsuleShape::Parts(Vec2 scale) const {
    const float w = std::fabs(size.x) * scale.x;
    const float h = std::fabs(size.y) * scale.y;
    const float radius = std::min(w, h) * 0.5f;
    const float core = std::max(w, h) * 0.5f - radius;  // half the length between the end centres
    ShapePart end;
    end.kind = ShapePart::Kind::Circle;
    end.radius = radius;
    if (core <= 1e-5f) {
        end.center = offset;
        return {end};
    }
    const bool vertical = h > w;
    // The end centres are points of the object's space: undo the scale along the axis.
    const float axisScale = vertical ? scale.y : scale.x;
    const float reach = axisScale > 0 ? core / axisScale : 0;
    ShapePart middle;
    middle.kind = ShapePart::Kind::Box;
    middle.center = offset;
    middle.halfExtents = vertical ? Vec2(radius, core) : Vec2(core, radius);
    ShapePart first = end, second = end;
    first.center = vertical ? offset + Vec2(0, -reach) : offset + Vec2(-reach, 0);
    second.center = vertical ? offset + Vec2(0, reach) : offset + Vec2(reach, 0);
    return {middle, first, second};
}

}  // namespace engine
