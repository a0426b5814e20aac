#pragma once
// The 2D physics of one engine, on Box2D. The engine owns exactly one (Engine::physics()) and
// steps it once per frame with the fixed frame step, after Update and the timed steps and
// before LateUpdate, so whatever scripts moved in Update takes part in the same frame's
// contact test.
//
// One step:
//   1. Bodies, shapes and hinges are brought up to date from their objects: Box2D bodies
//      are created for bodies and shapes that became active, removed for those that went
//      off; transform-moved bodies are put where their transforms are; changed settings
//      (type, mass, size, layer, trigger, anchors) are applied.
//   2. Box2D steps once (gravity (0, -9.8) by default).
//   3. Dynamic bodies write their position, rotation and velocity back to their objects.
//   4. The trigger contacts that began or ended in this step are sent to the contact
//      listeners (ContactListener.h): ends first, then begins, each list ordered by the
//      shapes' creation order. Nothing is sent from inside Box2D; listeners may move,
//      switch off or destroy things freely, which the next step picks up.
//
// The physics never sleeps: a sleeping Box2D body stops having its contacts tested, and a
// trigger switched on over a resting unit must still begin a contact.

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Body;
class Shape;
class HingeJoint;

class PhysicsWorld {
public:
    static constexpr float kGravity = 9.8f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // One fixed step of dt seconds (see above). The engine calls it; tests may too.
    void Step(float dt);

    // Trigger contacts touching after the last step (each pair of shapes counted once).
    int TouchingTriggerPairs() const;

private:
    friend class Body;
    friend class Shape;
    friend class HingeJoint;
    // Registration: components join when they wake and leave when destroyed.
    void Add(Body& body);
    void Remove(Body& body);
    void Add(Shape& shape);
    void Remove(Shape& shape);
    void Add(HingeJoint& hinge);
    void Remove(HingeJoint& hinge);
    bool IsSimulated(const Body& body) const;
    bool IsConnected(const HingeJoint& hinge) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
