/*
 * Computes ballistic launch angles, freezes or releases physics bodies and rotates transforms
 * toward a direction; each call stands alone.
 */
#include "Scripts/Tools/MechanicsTools.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Body.h"

std::optional<float> MechanicsTools::CalculateAngle(engine::Vec3 _originpos, engine::Vec3 _targetPos, bool _low,
                                                    float _speed) {
    const engine::Vec3 d = _targetPos - _originpos;
    const float x = std::sqrt(d.x * d.x + d.z * d.z);
    const float v2 = _speed * _speed;
    // At speed 14 over 10 level units, root is 38416 - 9604 = 28812, giving about 15 degrees low
    // and 75 high.
    const float root = v2 * v2 - gravity * (gravity * x * x + 2.0f * d.y * v2);
    if (!(root > 0.0f)) return std::nullopt;
    const float rise = _low ? v2 - std::sqrt(root) : v2 + std::sqrt(root);
    return std::atan2(rise, gravity * x) * 57.29578f;
}

void MechanicsTools::SetPhysics(engine::Body* _rb, bool _enable) {
    if (!_rb) return;
    _rb->type = _enable ? engine::BodyType::Dynamic : engine::BodyType::Static;
    _rb->freezePositionX = !_enable;
    _rb->freezePositionY = !_enable;
    _rb->freezeRotation = !_enable;
}

void MechanicsTools::RotateTransform2D(engine::Transform& transform, engine::Vec3 _direction2D) {
    // The z angle that turns the up axis (0, 1) toward the direction, in [0, 360).
    float a = std::atan2(-_direction2D.x, _direction2D.y) * 57.29578f;
    if (a < 0.0f) a += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360.
    if (a >= 360.0f) a -= 360.0f;
    // The angle was measured from the up axis; a quarter turn more aligns the x axis instead.
    transform.SetRotation(a + 90.0f);
}
