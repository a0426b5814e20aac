#pragma once
// Small mechanics shared by throwing, catching and aiming: the launch angle of a ballistic
// shot, switching a body between simulated and frozen, and turning an object toward a 2D
// direction.

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Body;
class Transform;
}  // namespace engine

class MechanicsTools {
public:
    MechanicsTools() = delete;

    static constexpr float gravity = 9.8f;

    // Launch angle in degrees that reaches the target at `_speed`, on the low or the high
    // arc; no value when the target is out of reach (also exactly at the limit).
    static std::optional<float> CalculateAngle(engine::Vec3 _originpos, engine::Vec3 _targetPos, bool _low,
                                               float _speed);

    // Enabled: dynamic, nothing frozen. Disabled: static, position and rotation frozen.
    static void SetPhysics(engine::Body* _rb, bool _enable);

    // Turns the transform about z so that its local x axis points along the direction.
    static void RotateTransform2D(engine::Transform& transform, engine::Vec3 _direction2D);
};
