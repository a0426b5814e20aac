/*
 * Mirrors components into a Box2D world and carries the results back. Each registered Body, Shape
 * and HingeJoint has a record with its Box2D objects and the settings they were built from; a step
 * compares record and component and rebuilds what differs. Bodies are synced before shapes, since
 * fixtures need a body to sit on, then masses, which depend on fixtures, then hinges, which need
 * placed bodies. After the Box2D step, dynamic poses go back to the transforms, and the touching
 * trigger pairs are compared with the previous set to find the notices to send.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Shape.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// Pose differences up to this size count as no movement, so rounding between degrees and radians
// is not taken for a move by hand.
constexpr float kPoseEpsilon = 1e-5f;
// Looser than the pose epsilon, since placements are recomputed through world space at each step.
// A radius or half extent must also exceed it to get a fixture.
constexpr float kSizeEpsilon = 1e-4f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool Near(float a, float b, float eps = kPoseEpsilon) { return std::fabs(a - b) <= eps; }
bool Near(b2Vec2 a, b2Vec2 b, float eps = kPoseEpsilon) { return Near(a.x, b.x, eps) && Near(a.y, b.y, eps); }

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
b2Vec2 ToB2(Vec3 v) { return {v.x, v.y}; }

// Switched on: active, enabled, and not marked for destruction (an object that is going
// away this frame leaves the contact test now, so its contacts end while it is alive).
bool SwitchedOn(const Component& c) { return c.IsActiveAndEnabled() && !c.gameObject().IsDestroyed(); }

// The nearest Body on the object or an ancestor.
Body* FindBody(const GameObject& object) {
    // Stops at the first Body even if that one is switched off; SyncShape then switches the shape
    // off too instead of handing it to a Body further up.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Body* body = t->gameObject().GetComponent<Body>()) return body;
    return nullptr;
}

// A fixture as built, to tell when the shape's settings or placement changed.
struct FixturePlan {
    ShapePart part;
    b2Vec2 center{0, 0};  // in the body's frame
    float angle = 0;      // relative to the body
};

// part.center is left out of the comparison: a change there shows up in the body-frame center.
bool SamePlans(const std::vector<FixturePlan>& a, const std::vector<FixturePlan>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const FixturePlan& x = a[i];
        const FixturePlan& y = b[i];
        if (x.part.kind != y.part.kind || !Near(x.center, y.center, kSizeEpsilon) || !Near(x.angle, y.angle, kSizeEpsilon) ||
            !Near(x.part.radius, y.part.radius, kSizeEpsilon) || !Near(x.part.halfExtents.x, y.part.halfExtents.x, kSizeEpsilon) ||
            !Near(x.part.halfExtents.y, y.part.halfExtents.y, kSizeEpsilon))
            return false;
    }
    return true;
}

}  // namespace

// Ties a Body to its Box2D body. `b2` is null while the Body is switched off; the record itself
// stays until Remove.
struct BodyRecord {
    Body* body = nullptr;
    b2Body* b2 = nullptr;
    BodyType builtType = BodyType::Dynamic;
    Vec2 writtenPosition{};  // what the last write-back put on the transform
    float writtenRotation = 0;
    b2Vec2 preStepPosition{0, 0};
    float appliedMass = -1;
    bool massDirty = true;
};

// Fixtures carry this record's address as user data, so it must not move while they exist; the
// list of unique_ptr keeps it in place as it grows.
struct ShapeRecord {
    Shape* shape = nullptr;
    // Not reused, so it names a shape in contact pairs even after the shape is gone, and sorting
    // by it gives creation order.
    std::uint64_t serial = 0;
    b2Body* onBody = nullptr;    // the body the fixtures are on (a Body's, or ownBody)
    b2Body* ownBody = nullptr;   // the body of a shape without a Body
    bool ownBodyMoving = false;  // trigger: dynamic, no gravity; solid: static
    std::vector<b2Fixture*> fixtures;
    std::vector<FixturePlan> plans;
    // The nearest Body up the hierarchy as last looked up, good while no body was made or
    // went and no parent changed since.
    Body* body = nullptr;
    std::uint64_t bodiesVersion = ~std::uint64_t{0};
    std::uint64_t bodyParentsVersion = ~std::uint64_t{0};
    bool trigger = false;
    std::uint32_t category = 1;
    std::uint32_t mask = Shape::kAllLayers;
};

struct HingeRecord {
    HingeJoint* hinge = nullptr;
    b2Joint* joint = nullptr;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    b2Vec2 localA{0, 0};
    b2Vec2 localB{0, 0};
    bool lostConnection = false;  // its connected body was destroyed
};

namespace {

// Shapes meet when each one's layer is in the other's mask (Box2D's own filter has only 16
// bits). The filter only reads the layers recorded when the fixtures were built.
class LayerFilter : public b2ContactFilter {
public:
    // The test goes both ways. With layer 2 and mask 0xFF on a, and layer 9 and a full mask on b,
    // b accepts a, but a rejects b (0xFF & 512 is 0), so they do not meet.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto* ra = reinterpret_cast<const ShapeRecord*>(a->GetUserData().pointer);
        const auto* rb = reinterpret_cast<const ShapeRecord*>(b->GetUserData().pointer);
        if (!ra || !rb) return false;
        return (ra->mask & rb->category) != 0 && (rb->mask & ra->category) != 0;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0.0f, -kGravity)};
    LayerFilter filter;
    b2Body* ground = nullptr;  // the fixed end of hinges without a connected body
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ShapeRecord>> shapes;
    std::vector<std::unique_ptr<HingeRecord>> hinges;
    std::unordered_map<const Body*, BodyRecord*> bodyIndex;
    std::unordered_map<const Shape*, ShapeRecord*> shapeIndex;
    std::unordered_map<std::uint64_t, ShapeRecord*> serialIndex;
    std::unordered_map<const HingeJoint*, HingeRecord*> hingeIndex;
    std::uint64_t nextSerial = 1;
    // Trigger pairs of the last step as (lower serial, higher serial). Rebuilding fixtures leaves
    // the entry in place, so a pair that still overlaps afterwards gets neither an end nor a
    // second begin.
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;
    // Must stay separate from a record's own `plans`, which SyncShape clears before BuildFixtures
    // reads this buffer.
    std::vector<FixturePlan> scratchPlans;

    Impl() {
        world.SetAllowSleeping(false);
        world.SetContactFilter(&filter);
        b2BodyDef def;
        def.type = b2_staticBody;
        // Sits unrotated at the origin, so world points are also its local points; SyncHinge
        // relies on that.
        ground = world.CreateBody(&def);
    }

    BodyRecord* RecordOf(const Body* body) const {
        auto it = bodyIndex.find(body);
        return it == bodyIndex.end() ? nullptr : it->second;
    }

    // ---- removal ----

    void DestroyJoint(HingeRecord& h) {
        if (h.joint) world.DestroyJoint(h.joint);
        h.joint = nullptr;
        h.bodyA = h.bodyB = nullptr;
    }

    // For fixtures whose body lives on. Box2D recomputes that body's mass from the remaining
    // fixtures, which overrides what ApplyMass set, so the owning Body is marked for another pass.
    void DestroyFixtures(ShapeRecord& s) {
        if (s.onBody)
            for (b2Fixture* f : s.fixtures) s.onBody->DestroyFixture(f);
        s.fixtures.clear();
        s.plans.clear();
        if (s.onBody && s.onBody != s.ownBody)
            if (BodyRecord* owner = BodyRecordOf(s.onBody)) owner->massDirty = true;
        s.onBody = nullptr;
    }

    void DestroyOwnBody(ShapeRecord& s) {
        if (!s.ownBody) return;
        if (s.onBody == s.ownBody) {
            s.fixtures.clear();  // they go with the body
            s.plans.clear();
            s.onBody = nullptr;
        }
        world.DestroyBody(s.ownBody);
        s.ownBody = nullptr;
    }

    // Takes a Body's Box2D body away, with the hinges on it and the fixtures of its shapes.
    void DestroyB2Body(BodyRecord& r) {
        if (!r.b2) return;
        // Box2D destroys a body's joints and fixtures along with it. Joints are taken down first
        // and fixture pointers dropped, so no record points at freed memory; the null onBody also
        // makes the next SyncShape build again.
        for (auto& h : hinges)
            if (h->joint && (h->bodyA == r.b2 || h->bodyB == r.b2)) DestroyJoint(*h);
        for (auto& s : shapes)
            if (s->onBody == r.b2) {
                s->fixtures.clear();
                s->plans.clear();
                s->onBody = nullptr;
            }
        world.DestroyBody(r.b2);
        r.b2 = nullptr;
    }

    // Gives null for the ground and for shapes' own bodies. Pass a live body: null would match the
    // record of a switched-off Body.
    BodyRecord* BodyRecordOf(const b2Body* b2) const {
        for (const auto& r : bodies)
            if (r->b2 == b2) return r.get();
        return nullptr;
    }

    // ---- before the step ----

    static b2BodyType B2Type(BodyType t) {
        switch (t) {
            case BodyType::Dynamic: return b2_dynamicBody;
            // Box2D makes no contacts between two non-dynamic bodies, so a transform-moved body
            // has to be dynamic there to touch static shapes. SyncBody cancels its gravity, spin
            // and velocity instead.
            case BodyType::Kinematic: return b2_dynamicBody;  // moved by its transform, see Body.h
            case BodyType::Static: return b2_staticBody;
        }
        return b2_staticBody;
    }

    static void PlaceOnTransform(b2Body& b2, const Transform& t) {
        const b2Vec2 p = ToB2(t.position());
        const float a = t.rotation() * kDegToRad;
        // Unmoved bodies skip SetTransform, which would refresh their fixtures in the broad phase.
        // The comparison is with where the body really is, so slow creep adds up until it passes
        // the epsilon.
        if (!Near(b2.GetPosition(), p) || !Near(b2.GetAngle(), a)) b2.SetTransform(p, a);
    }

    // Switching a Body off destroys its Box2D body but keeps the record and the velocity field, so
    // it resumes with that velocity at its current transform. Spin is not stored and restarts from
    // zero.
    void SyncBody(BodyRecord& r) {
        Body& body = *r.body;
        const bool want = SwitchedOn(body);
        if (!want) {
            DestroyB2Body(r);
            return;
        }
        const Transform& t = body.transform();
        if (!r.b2) {
            b2BodyDef def;
            def.type = B2Type(body.type);
            def.position = ToB2(t.position());
            def.angle = t.rotation() * kDegToRad;
            def.allowSleep = false;
            r.b2 = world.CreateBody(&def);
            r.builtType = body.type;
            // Counts the starting pose as written, so the teleport test below does not fire for a
            // fresh body.
            r.writtenPosition = t.position().xy();
            r.writtenRotation = t.rotation();
            r.massDirty = true;
        }
        b2Body& b2 = *r.b2;
        if (r.builtType != body.type) {
            if (r.builtType == BodyType::Dynamic) body.velocity = Vec2();  // stopped: no stale launch later
            b2.SetType(B2Type(body.type));
            r.builtType = body.type;
            r.massDirty = true;
        }
        const bool moved = body.type != BodyType::Dynamic;
        b2.SetFixedRotation(moved || body.freezeRotation);
        b2.SetGravityScale(moved ? 0.0f : body.gravityScale);
        if (moved) {
            // Contacts can push a kinematic body during a step, since Box2D sees it as dynamic.
            // WriteBack ignores the push; here the body is put back and its leftover velocity
            // cleared.
            PlaceOnTransform(b2, t);
            b2.SetLinearVelocity(b2Vec2(0, 0));
            b2.SetAngularVelocity(0);
        } else {
            // Moved by hand since the last write-back: teleport.
            const Vec2 p = t.position().xy();
            // If the write-back left the transform at (3, 1) and it is now at (5, 1), x differs by
            // 2 and the body jumps there.
            if (!Near(p.x, r.writtenPosition.x) || !Near(p.y, r.writtenPosition.y) || !Near(t.rotation(), r.writtenRotation))
                b2.SetTransform(ToB2(p), t.rotation() * kDegToRad);
            // The velocity field is the source before the step and receives the result after it,
            // so a script's assignment takes effect at the next step.
            b2Vec2 v = ToB2(body.velocity);
            if (body.freezePositionX) v.x = 0;
            if (body.freezePositionY) v.y = 0;
            b2.SetLinearVelocity(v);
            if (body.freezeRotation) b2.SetAngularVelocity(0);
        }
        if (body.mass != r.appliedMass) r.massDirty = true;
    }

    // Fixtures have density 1, so Box2D's own mass is their area. The wanted mass replaces it and
    // the inertia scales by the same factor: a 2 by 1 box has mass 2, so a mass of 6 triples its
    // inertia. The center of mass stays where the fixtures put it.
    void ApplyMass(BodyRecord& r) {
        if (!r.b2 || !r.massDirty || r.b2->GetType() != b2_dynamicBody) return;
        // Zero and negative masses count as 1, since a dynamic body needs a positive mass.
        const float mass = r.body->mass > 0 ? r.body->mass : 1.0f;
        r.b2->ResetMassData();
        b2MassData md;
        r.b2->GetMassData(&md);
        if (r.b2->GetFixtureList() && md.mass > 0) {
            md.I *= mass / md.mass;
        } else {
            // With no fixtures there is no area to derive inertia from; at zero inertia, impulses
            // do not turn the body.
            md.center = b2Vec2(0, 0);
            md.I = 0;
        }
        md.mass = mass;
        r.b2->SetMassData(&md);
        // Keeps the raw field, not the substitute: for a mass of -2 the body gets 1, and SyncBody
        // later compares -2 with -2 and sees no change.
        r.appliedMass = r.body->mass;
        r.massDirty = false;
    }

    // Walks the hierarchy again when either counter has moved. Read s.body through this method,
    // since the stored pointer may belong to a Body that is gone.
    static Body* AttachedBody(ShapeRecord& s) {
        if (s.bodiesVersion != Body::madeOrGone() || s.bodyParentsVersion != Engine::parentsVersion()) {
            s.body = FindBody(s.shape->gameObject());
            s.bodiesVersion = Body::madeOrGone();
            s.bodyParentsVersion = Engine::parentsVersion();
        }
        return s.body;
    }

    // Into `plans`, which is reused from shape to shape.
    void Plans(const Shape& shape, const b2Body& onto, std::vector<FixturePlan>& plans) const {
        const Transform& t = shape.transform();
        const Vec3 scale = t.lossyScale();
        // Sizes take the absolute scale because a mirrored object still needs positive extents;
        // the mirroring reaches the centers through TransformPoint.
        const std::vector<ShapePart> parts = shape.Parts(Vec2(std::fabs(scale.x), std::fabs(scale.y)));
        // Relative to the body, in (-pi, pi]: a turn more or less is the same placement.
        float angle = std::remainder(t.rotation() * kDegToRad - onto.GetAngle(), 2.0f * b2_pi);
        // remainder can return -pi, which is folded to pi so that a half turn has one form. A
        // shape at 350 degrees on a body at -20 gives 370, hence 10.
        if (angle <= -b2_pi) angle += 2.0f * b2_pi;
        plans.clear();
        for (const ShapePart& part : parts) {
            // Parts flattened by a zero or tiny scale are dropped, as Box2D cannot build a
            // degenerate polygon; a shape may end up with no fixtures.
            const bool usable = part.kind == ShapePart::Kind::Circle
                                    ? part.radius > kSizeEpsilon
                                    : part.halfExtents.x > kSizeEpsilon && part.halfExtents.y > kSizeEpsilon;
            if (!usable) continue;
            const Vec3 world = t.TransformPoint(Vec3(part.center.x, part.center.y, 0));
            plans.push_back(FixturePlan{part, onto.GetLocalPoint(ToB2(world)), angle});
        }
    }

    // Appends to s.fixtures, so the old ones have to be gone first. The settings are copied to the
    // record because LayerFilter and SyncShape's change test read them there.
    void BuildFixtures(ShapeRecord& s, b2Body& onto, const std::vector<FixturePlan>& plans) {
        const Shape& shape = *s.shape;
        s.trigger = shape.isTrigger;
        // Layers outside 0 to 31 use bit 0, because a shift by 32 or more is undefined. Layer 5
        // gives 32, layer 40 gives 1.
        s.category = 1u << ((shape.layer >= 0 && shape.layer < 32) ? shape.layer : 0);
        s.mask = shape.layerMask;
        for (const FixturePlan& plan : plans) {
            b2FixtureDef def;
            def.density = 1.0f;
            def.isSensor = s.trigger;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
            // Both stay in scope until CreateFixture, which clones the shape that def points at.
            b2CircleShape circle;
            b2PolygonShape box;
            if (plan.part.kind == ShapePart::Kind::Circle) {
                circle.m_p = plan.center;
                circle.m_radius = plan.part.radius;
                def.shape = &circle;
            } else {
                box.SetAsBox(plan.part.halfExtents.x, plan.part.halfExtents.y, plan.center, plan.angle);
                def.shape = &box;
            }
            s.fixtures.push_back(onto.CreateFixture(&def));
        }
        s.plans = plans;
        s.onBody = &onto;
    }

    // Picks the body that carries the shape, the nearest Body's or one of its own, then rebuilds
    // the fixtures if they differ. Unchanged shapes keep their fixtures and so their Box2D
    // contacts.
    void SyncShape(ShapeRecord& s) {
        Shape& shape = *s.shape;
        if (!SwitchedOn(shape)) {
            DestroyFixtures(s);
            DestroyOwnBody(s);
            return;
        }
        b2Body* onto = nullptr;
        if (Body* body = AttachedBody(s)) {
            const BodyRecord* r = RecordOf(body);
            onto = r ? r->b2 : nullptr;
            DestroyOwnBody(s);
            if (!onto) {  // its body is off: so is the shape
                DestroyFixtures(s);
                return;
            }
        } else {
            // A trigger without a Body gets a dynamic body so that it can also meet static shapes.
            // Toggling isTrigger therefore replaces the body.
            const bool moving = shape.isTrigger;
            if (s.ownBody && s.ownBodyMoving != moving) DestroyOwnBody(s);
            if (!s.ownBody) {
                b2BodyDef def;
                def.type = moving ? b2_dynamicBody : b2_staticBody;
                def.gravityScale = 0;
                def.fixedRotation = true;
                def.allowSleep = false;
                def.position = ToB2(shape.transform().position());
                def.angle = shape.transform().rotation() * kDegToRad;
                s.ownBody = world.CreateBody(&def);
                s.ownBodyMoving = moving;
            }
            PlaceOnTransform(*s.ownBody, shape.transform());
            s.ownBody->SetLinearVelocity(b2Vec2(0, 0));
            onto = s.ownBody;
        }
        std::vector<FixturePlan>& plans = scratchPlans;
        Plans(shape, *onto, plans);
        const std::uint32_t category = 1u << ((shape.layer >= 0 && shape.layer < 32) ? shape.layer : 0);
        // Layer and mask belong in this test because Box2D asks the filter when it forms a
        // contact; new fixtures make it ask again.
        const bool same = s.onBody == onto && s.trigger == shape.isTrigger && s.category == category &&
                          s.mask == shape.layerMask && SamePlans(s.plans, plans);
        if (same) return;
        DestroyFixtures(s);
        BuildFixtures(s, *onto, plans);
        // Adding fixtures made Box2D recompute the mass from density, so ApplyMass has to run
        // again.
        if (onto != s.ownBody)
            if (BodyRecord* owner = BodyRecordOf(onto)) owner->massDirty = true;
    }

    void SyncHinge(HingeRecord& h) {
        HingeJoint& hinge = *h.hinge;
        b2Body* a = nullptr;
        b2Body* b = nullptr;
        b2Vec2 localA(0, 0), localB(0, 0);
        bool want = SwitchedOn(hinge);
        // An empty connectedBody normally means a hinge to the world. The flag tells that case
        // from a destroyed partner, so the hinge lets go instead of pinning itself to the ground;
        // switching it off or giving it a body clears the flag.
        if (!want || hinge.connectedBody.Get()) h.lostConnection = false;
        if (h.lostConnection) want = false;
        if (want) {
            const BodyRecord* own = RecordOf(hinge.GetComponent<Body>());
            a = own ? own->b2 : nullptr;
            Body* connected = hinge.connectedBody.Get();
            if (connected) {
                const BodyRecord* other = RecordOf(connected);
                b = other ? other->b2 : nullptr;
            } else {
                b = ground;
            }
            // A Body that is off has no Box2D body, which releases the hinge until it returns. A
            // body hinged to itself is refused, as a Box2D joint needs two different bodies.
            want = a && b && a != b;
        }
        if (want) {
            // Box2D bodies have no scale, so the anchor goes through world space: at an object
            // scale of 2, anchor (1, 0) becomes (2, 0) in the body's frame.
            localA = a->GetLocalPoint(ToB2(hinge.transform().TransformPoint(Vec3(hinge.anchor.x, hinge.anchor.y, 0))));
            Body* connected = hinge.connectedBody.Get();
            localB = connected ? b->GetLocalPoint(ToB2(connected->transform().TransformPoint(
                                     Vec3(hinge.connectedAnchor.x, hinge.connectedAnchor.y, 0))))
                               : ToB2(hinge.connectedAnchor);
        }
        if (!want) {
            DestroyJoint(h);
            return;
        }
        // Body-frame anchors stay the same while the bodies move, so a joint lasts from step to
        // step; a changed anchor, scale or body remakes it.
        if (h.joint && h.bodyA == a && h.bodyB == b && Near(h.localA, localA, kSizeEpsilon) && Near(h.localB, localB, kSizeEpsilon))
            return;
        DestroyJoint(h);
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = localA;
        def.localAnchorB = localB;
        def.referenceAngle = b->GetAngle() - a->GetAngle();
        def.collideConnected = false;
        h.joint = world.CreateJoint(&def);
        h.bodyA = a;
        h.bodyB = b;
        h.localA = localA;
        h.localB = localB;
    }

    // ---- after the step ----

    void WriteBack(BodyRecord& r) {
        // For static and kinematic bodies the transform leads and Box2D follows, so nothing is
        // written.
        if (!r.b2 || r.body->type != BodyType::Dynamic) return;
        Body& body = *r.body;
        b2Body& b2 = *r.b2;
        b2Vec2 p = b2.GetPosition();
        b2Vec2 v = b2.GetLinearVelocity();
        // Zeroing the velocity before the step is not enough, as contacts can still push along a
        // frozen axis. If x was 4 before the step and 4.2 after, it returns to 4 with v.x at 0,
        // while a free y keeps its result.
        if (body.freezePositionX) p.x = r.preStepPosition.x, v.x = 0;
        if (body.freezePositionY) p.y = r.preStepPosition.y, v.y = 0;
        if (body.freezePositionX || body.freezePositionY) b2.SetTransform(p, b2.GetAngle());
        b2.SetLinearVelocity(v);
        Transform& t = body.transform();
        t.SetPosition(Vec3(p.x, p.y, t.position().z));
        t.SetRotation(b2.GetAngle() * kRadToDeg);
        // Read back from the transform rather than from p, so rounding inside it is not mistaken
        // for a move by hand.
        r.writtenPosition = t.position().xy();
        r.writtenRotation = t.rotation();
        body.velocity = Vec2(v.x, v.y);
    }

    // One shape can touch another with several fixtures, as a capsule has up to three; the set
    // folds those contacts into a single pair.
    std::set<std::pair<std::uint64_t, std::uint64_t>> TouchingTriggers() {
        std::set<std::pair<std::uint64_t, std::uint64_t>> now;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            // The contact list also holds pairs whose bounding boxes merely overlap.
            if (!c->IsTouching()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            if (!fa->IsSensor() && !fb->IsSensor()) continue;
            const auto* ra = reinterpret_cast<const ShapeRecord*>(fa->GetUserData().pointer);
            const auto* rb = reinterpret_cast<const ShapeRecord*>(fb->GetUserData().pointer);
            if (!ra || !rb || ra == rb) continue;
            now.emplace(std::min(ra->serial, rb->serial), std::max(ra->serial, rb->serial));
        }
        return now;
    }

    Shape* ShapeOf(std::uint64_t serial) const {
        auto it = serialIndex.find(serial);
        return it == serialIndex.end() ? nullptr : it->second->shape;
    }

    // Listeners on the shape's object; the list is copied first since a listener may add
    // components.
    void Notify(std::uint64_t mineSerial, std::uint64_t otherSerial, bool begin) {
        // Looked up by serial because an earlier notice of this step may have removed either
        // shape; the lookup then gives null and the notice is dropped.
        Shape* mine = ShapeOf(mineSerial);
        Shape* other = ShapeOf(otherSerial);
        if (!mine || !other) return;
        std::vector<Component*> components;
        for (const auto& c : mine->gameObject().components()) components.push_back(c.get());
        for (Component* c : components) {
            auto* listener = dynamic_cast<ContactListener*>(c);
            if (!listener || !c->IsActiveAndEnabled()) continue;
            // Re-checked: an earlier listener may have taken a shape away.
            if (!ShapeOf(mineSerial) || !ShapeOf(otherSerial)) return;
            if (begin)
                listener->OnTriggerEnter(*mine, *other);
            else
                listener->OnTriggerExit(*mine, *other);
        }
    }

    void Step(float dt) {
        for (auto& r : bodies) SyncBody(*r);
        for (auto& s : shapes) SyncShape(*s);
        for (auto& r : bodies) ApplyMass(*r);
        for (auto& h : hinges) SyncHinge(*h);
        // Taken after syncing, so a teleport along a frozen axis becomes the new place to hold.
        for (auto& r : bodies)
            if (r->b2) r->preStepPosition = r->b2->GetPosition();

        world.Step(dt, kVelocityIterations, kPositionIterations);

        for (auto& r : bodies) WriteBack(*r);

        std::set<std::pair<std::uint64_t, std::uint64_t>> now = TouchingTriggers();
        std::vector<std::pair<std::uint64_t, std::uint64_t>> ended, begun;
        // Both sets are sorted, as set_difference requires. With {(1,2), (1,3)} before and {(1,3),
        // (2,3)} now, (1,2) has ended and (2,3) has begun.
        std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(ended));
        std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(begun));
        // Stored before the notices go out, so a listener that removes a shape erases its pairs
        // from the new set. The loops below run over separate lists and are not disturbed.
        touching = std::move(now);
        for (const auto& [a, b] : ended) {
            Notify(a, b, false);
            Notify(b, a, false);
        }
        for (const auto& [a, b] : begun) {
            Notify(a, b, true);
            Notify(b, a, true);
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// A null world_ keeps destructors such as HingeJoint's from calling Remove on a world that is
// gone.
PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (none should) forget it.
    for (auto& r : impl_->bodies) r->body->world_ = nullptr;
    for (auto& s : impl_->shapes) s->shape->world_ = nullptr;
    for (auto& h : impl_->hinges) h->hinge->world_ = nullptr;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

// Pairs of shapes removed since that step no longer count.
int PhysicsWorld::TouchingTriggerPairs() const { return static_cast<int>(impl_->touching.size()); }

// Registers only: the Box2D body is made by the next Step. Adding the same Body twice has no
// effect.
void PhysicsWorld::Add(Body& body) {
    if (impl_->bodyIndex.count(&body)) return;
    auto r = std::make_unique<BodyRecord>();
    r->body = &body;
    impl_->bodyIndex[&body] = r.get();
    impl_->bodies.push_back(std::move(r));
    body.world_ = this;
}

void PhysicsWorld::Remove(Body& body) {
    auto it = impl_->bodyIndex.find(&body);
    if (it == impl_->bodyIndex.end()) return;
    impl_->DestroyB2Body(*it->second);
    // Marked so that SyncHinge does not take the emptied reference for a hinge to the world.
    for (auto& h : impl_->hinges)
        if (h->hinge->connectedBody.Get() == &body) h->lostConnection = true;
    // Saved first: erasing invalidates `it`, and dropping the unique_ptr frees the record.
    BodyRecord* r = it->second;
    impl_->bodyIndex.erase(it);
    std::erase_if(impl_->bodies, [&](const auto& p) { return p.get() == r; });
    body.world_ = nullptr;
}

void PhysicsWorld::Add(Shape& shape) {
    if (impl_->shapeIndex.count(&shape)) return;
    auto s = std::make_unique<ShapeRecord>();
    s->shape = &shape;
    s->serial = impl_->nextSerial++;
    impl_->shapeIndex[&shape] = s.get();
    impl_->serialIndex[s->serial] = s.get();
    impl_->shapes.push_back(std::move(s));
    shape.world_ = this;
}

void PhysicsWorld::Remove(Shape& shape) {
    auto it = impl_->shapeIndex.find(&shape);
    if (it == impl_->shapeIndex.end()) return;
    ShapeRecord* s = it->second;
    // Fixtures point back at the record, so they have to go before it is freed.
    impl_->DestroyFixtures(*s);
    impl_->DestroyOwnBody(*s);
    // Its contacts leave without notices; forget them so a later shape never inherits them.
    std::erase_if(impl_->touching, [&](const auto& p) { return p.first == s->serial || p.second == s->serial; });
    // From here ShapeOf gives null for this serial, which stops notices of the current step still
    // waiting for the shape.
    impl_->serialIndex.erase(s->serial);
    impl_->shapeIndex.erase(it);
    std::erase_if(impl_->shapes, [&](const auto& p) { return p.get() == s; });
    shape.world_ = nullptr;
}

void PhysicsWorld::Add(HingeJoint& hinge) {
    if (impl_->hingeIndex.count(&hinge)) return;
    auto h = std::make_unique<HingeRecord>();
    h->hinge = &hinge;
    impl_->hingeIndex[&hinge] = h.get();
    impl_->hinges.push_back(std::move(h));
    hinge.world_ = this;
}

void PhysicsWorld::Remove(HingeJoint& hinge) {
    auto it = impl_->hingeIndex.find(&hinge);
    if (it == impl_->hingeIndex.end()) return;
    HingeRecord* h = it->second;
    // Has to precede the erase below, which frees the record holding the joint's pointer.
    impl_->DestroyJoint(*h);
    impl_->hingeIndex.erase(it);
    std::erase_if(impl_->hinges, [&](const auto& p) { return p.get() == h; });
    hinge.world_ = nullptr;
}

// Reflects the last sync: false between Add and the next step, and a switch on or off shows after
// the step that picks it up.
bool PhysicsWorld::IsSimulated(const Body& body) const {
    const BodyRecord* r = impl_->RecordOf(&body);
    return r && r->b2;
}

bool PhysicsWorld::IsConnected(const HingeJoint& hinge) const {
    auto it = impl_->hingeIndex.find(&hinge);
    return it != impl_->hingeIndex.end() && it->second->joint;
}

}  // namespace engine
