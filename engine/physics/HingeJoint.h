#pragma once
// A 2D hinge (Box2D revolute joint) that pins this object's Body to another body, or to a
// fixed point of the world: the two anchor points are held together and the bodies turn
// freely about them. The two hinged bodies do not collide with each other.
//
// It needs a Body on its own object. `anchor` is a point in this object's local space;
// `connectedAnchor` is a point in the connected body's object's local space, or a world
// point when there is no connected body. The hinge holds while it is active and enabled
// and both bodies are simulated; changes to the fields take effect at the next step (the
// hinge is then made again; anchors that are apart are pulled together by the simulation
// over the following steps). When the connected body is destroyed the hinge lets go; it
// holds again once it is given a connected body, or switched off and on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Body;
class PhysicsWorld;

class HingeJoint : public Component {
public:
    ObjectRef<Body> connectedBody;
    Vec2 anchor{};
    Vec2 connectedAnchor{};

    HingeJoint() = default;
    HingeJoint(const HingeJoint& other);
    ~HingeJoint() override;

    // True while the Box2D joint exists.
    bool connected() const;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
