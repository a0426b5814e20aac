/*
 * Awake adds the shape to the current engine's physics, and OnDestroy and the destructor both
 * remove it while world_ is set.
 */
#include "engine/physics/Shape.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// world_ isn't copied, so it starts null and the clone's own Awake can add it.
Shape::Shape(const Shape& other)
    : Component(other), offset(other.offset), isTrigger(other.isTrigger), layer(other.layer), layerMask(other.layerMask) {}

Shape::~Shape() {
    if (world_) world_->Remove(*this);
}

Body* Shape::attachedBody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Body* body = t->gameObject().GetComponent<Body>()) return body;
    return nullptr;
}

void Shape::Awake() {
    if (!world_ && Engine::HasCurrent()) Engine::Current().physics().Add(*this);
}

void Shape::OnDestroy() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
