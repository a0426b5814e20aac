#pragma once
// Trigger contact notices. A component that also derives from ContactListener receives the
// notices of the shapes on its own object while it is active and enabled.
//
// A trigger contact is a touching pair of shapes where at least one is a trigger. It begins
// when they start to overlap, when one of them is switched on (enabled, or its object
// activated) over the other, or when a layer change lets them meet; it ends when they part,
// when either is switched off or its object is marked for destruction before the step, or
// when their layers stop letting them meet. After an end the same pair can begin again.
// A shape whose object is removed before a step leaves without further notices.
//
// `mine` is the shape on the listener's object, `other` the shape it touches. Notices arrive
// after the physics step (see PhysicsWorld.h); both shapes are alive during the call.

namespace engine {

class Shape;

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Shape& mine, Shape& other) { (void)mine, (void)other; }
    virtual void OnTriggerExit(Shape& mine, Shape& other) { (void)mine, (void)other; }

protected:
    ContactListener() = default;
    ContactListener(const ContactListener&) = default;
    ContactListener& operator=(const ContactListener&) = default;
};

}  // namespace engine
