/*
 * Registers the hinge with the current engine's physics world on waking and takes it out on
 * destruction; the joint itself is made by the world's step.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The copy starts unregistered: world_ stays null until its own Awake.
HingeJoint::HingeJoint(const HingeJoint& other)
    : Component(other), connectedBody(other.connectedBody), anchor(other.anchor), connectedAnchor(other.connectedAnchor) {}

HingeJoint::~HingeJoint() {
    if (world_) world_->Remove(*this);
}

bool HingeJoint::connected() const { return world_ && world_->IsConnected(*this); }

void HingeJoint::Awake() {
    if (!world_ && Engine::HasCurrent()) Engine::Current().physics().Add(*this);
}

void HingeJoint::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void HingeJoint::OnCloned(const CloneMap& map) { connectedBody = map.Remap(connectedBody.Get()); }

}  // namespace engine
