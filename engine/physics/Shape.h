#pragma once
// The common part of the 2D contact shapes (CircleShape, BoxShape, CapsuleShape).
//
// A shape belongs to the nearest Body on its own object or an ancestor, and moves with it.
// A shape with no such body gets a body of its own that is moved by the shape's transform:
//   - a trigger gets a transform-moved body like a Kinematic Body (a dynamic Box2D body with
//     no gravity, put back on the transform every step), so two triggers that are both
//     moved by their transforms - a swung weapon and a walking unit - do make contacts;
//   - a solid shape gets a static body that follows its transform.
// So a shape only needs a Body when it is to be simulated (falling, pushed, hinged).
//
// Sizes are in the object's local units: the object's scale (its absolute value; a mirrored
// object keeps the same shape, its offset mirrored) applies. A circle scales by the larger
// of the two scale axes.
//
// Contact layers: a shape sits on one layer (0..31) and meets only shapes whose layer is in
// its layerMask while its own layer is in theirs. Shapes on the same body never meet.
// The shape is switched on while it is active and enabled (Component::SetEnabled,
// GameObject::SetActive); see ContactListener.h for the notices this gives.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Body;
class PhysicsWorld;

// One convex part of a shape: its centre is a point of the object's local space (scaled
// by the object's transform like any local point), its size is already scaled.
struct ShapePart {
    enum class Kind { Circle, Box } kind = Kind::Circle;
    Vec2 center{};
    float radius = 0;      // circles
    Vec2 halfExtents{};    // boxes, axis-aligned in the object's space
};

class Shape : public Component {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    Vec2 offset{};
    bool isTrigger = false;
    int layer = 0;                         // 0..31; out-of-range values count as 0
    std::uint32_t layerMask = kAllLayers;  // bit n: meets shapes on layer n

    ~Shape() override;

    // The Body this shape moves with, or nullptr when it has a body of its own.
    Body* attachedBody() const;

    // The convex parts of the shape (offset included) for an object whose scale, taken as
    // absolute values, is `scale`.
    virtual std::vector<ShapePart> Parts(Vec2 scale) const = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    Shape() = default;
    // A clone keeps the settings and joins the physics once it wakes.
    Shape(const Shape& other);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
