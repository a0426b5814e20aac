#pragma once
// One link of the first airship rope: a hinge and a set-up that does nothing. The rope that
// flies now is made of RopeSegment links.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class HingeJoint;
}  // namespace engine

class RopeNode : public engine::Component {
public:
    engine::HingeJoint* HingeJoint = nullptr;

    void Initialize(engine::Vec2 /*position*/) {}
};
