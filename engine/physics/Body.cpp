/*
 * Ties a body's lifetime to the physics world: waking adds it, and destruction removes it.
 */
#include "engine/physics/Body.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// `world_` is not copied, so the clone starts outside the physics and its own Awake adds it.
Body::Body(const Body& other)
    : Component(other),
      type(other.type),
      mass(other.mass),
      velocity(other.velocity),
      gravityScale(other.gravityScale),
      freezePositionX(other.freezePositionX),
      freezePositionY(other.freezePositionY),
      freezeRotation(other.freezeRotation) {
    ++made_;
}

Body::~Body() {
    // Counted like a creation, so a comparison with an earlier value shows the change.
    ++made_;
    if (world_) world_->Remove(*this);
}

bool Body::simulated() const { return world_ && world_->IsSimulated(*this); }

void Body::Awake() {
    if (!world_ && Engine::HasCurrent()) Engine::Current().physics().Add(*this);
}

void Body::OnDestroy() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
