/*
 * Runs small scenes through the physics step and compares the outcome with mechanics worked out by
 * hand. A test builds its scene through the shared loader, runs a number of 1/60 s frames and then
 * reads positions, velocities or contact notices. The first group covers falling, frozen axes,
 * body types, mass and a trigger carried by a falling body. The hinge tests share one pendulum,
 * which they let swing, unhinge, rob of its post or clone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::Load;

namespace {

constexpr float kDt = 1.0f / 60.0f;

GameObject* Ball(Scene& s, const char* name, Vec3 at, BodyType type = BodyType::Dynamic) {
    GameObject* o = s.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<Body>()->type = type;
    // Left solid, so two of these balls push each other once their centres are 0.5 apart.
    o->AddComponent<CircleShape>()->radius = 0.25f;
    return o;
}

TEST(PhysicsBodies, ADynamicBodyFallsUnderGravity) {
    Engine engine;
    GameObject* ball = nullptr;
    Load(engine, [&](Scene& s) { ball = Ball(s, "ball", Vec3(1, 10, 3)); });
    EXPECT_FLOAT_EQ(engine.physics().gravity().y, -9.8f);
    engine.RunFrames(60);
    const float t = 60 * kDt;
    const Vec3 p = ball->transform().position();
    // After 1 s that error is 0.5 * 9.8 / 60, about 0.08, which the tolerance of 0.1 just covers.
    EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.8f * t * t, 0.1f);  // the step's own error is 0.5 g t dt
    // Velocity grows by the same amount each step and has no such error, so it is held to a much
    // tighter tolerance.
    EXPECT_NEAR(ball->GetComponent<Body>()->velocity.y, -9.8f * t, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);  // depth is the game's, not the physics'
}

TEST(PhysicsBodies, FrozenAxesHoldAndTheOthersMove) {
    struct Case {
        bool freezeX, freezeY;
        float expectX, expectY;  // after 1 s with a launch of (3, 0)
    };
    // The fall after 1 s from rest, 4.9 down.
    const float fallen = -0.5f * 9.8f;
    const Case cases[] = {
        {false, false, 3.0f, fallen},
        {true, false, 0.0f, fallen},
        {false, true, 3.0f, 0.0f},
        {true, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Engine engine;
        Body* body = nullptr;
        Load(engine, [&](Scene& s) {
            body = Ball(s, "ball", Vec3(0, 0, 0))->GetComponent<Body>();
            body->velocity = Vec2(3, 0);
            body->freezePositionX = c.freezeX;
            body->freezePositionY = c.freezeY;
            body->freezeRotation = true;
        });
        engine.RunFrames(60);
        const Vec3 p = body->transform().position();
        EXPECT_NEAR(p.x, c.expectX, 0.1f) << c.freezeX << c.freezeY;
        EXPECT_NEAR(p.y, c.expectY, 0.1f) << c.freezeX << c.freezeY;
        if (c.freezeX) {
            // Exact on purpose: a frozen axis loses its velocity altogether, even the launch speed
            // of 3, and does not merely stand still.
            EXPECT_EQ(body->velocity.x, 0.0f);
        }
        if (c.freezeY) {
            EXPECT_EQ(body->velocity.y, 0.0f);
        }
        EXPECT_EQ(body->transform().rotation(), 0.0f);
    }
}

TEST(PhysicsBodies, StaticAndKinematicBodiesStayOnTheirTransforms) {
    Engine engine;
    GameObject* rock = nullptr;
    GameObject* lift = nullptr;
    Load(engine, [&](Scene& s) {
        rock = Ball(s, "rock", Vec3(0, 0, 0), BodyType::Static);
        lift = Ball(s, "lift", Vec3(5, 0, 0), BodyType::Kinematic);
    });
    engine.RunFrames(30);
    EXPECT_EQ(rock->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(lift->transform().position(), Vec3(5, 0, 0));
    // The game's physics switch: a static body made dynamic starts to fall from where it is.
    rock->GetComponent<Body>()->type = BodyType::Dynamic;
    engine.RunFrames(30);
    // Half a second of free fall from rest is 0.5 * 9.8 * 0.25 = 1.225, which passes -1.
    EXPECT_LT(rock->transform().position().y, -1.0f);
}

TEST(PhysicsBodies, MassDecidesWhoPushesWhom) {
    // Two solid balls without gravity: a heavy one (3 kg at 4 m/s) runs into a light one
    // (1 kg at rest). Without bounce they go on together at 3 m/s.
    Engine engine;
    Body* heavy = nullptr;
    Body* light = nullptr;
    Load(engine, [&](Scene& s) {
        heavy = Ball(s, "heavy", Vec3(0, 0, 0))->GetComponent<Body>();
        light = Ball(s, "light", Vec3(2, 0, 0))->GetComponent<Body>();
        heavy->mass = 3;
        heavy->velocity = Vec2(4, 0);
        heavy->gravityScale = 0;
        light->gravityScale = 0;
    });
    // The gap of 2 - 0.5 = 1.5 closes at 4 m/s in 0.375 s, well within these frames. The momentum
    // 3 * 4 = 12 is then shared by 4 kg, which gives the 3 m/s.
    engine.RunFrames(60);
    EXPECT_NEAR(heavy->velocity.x, 3.0f, 0.05f);
    EXPECT_NEAR(light->velocity.x, 3.0f, 0.05f);
    EXPECT_GT(light->transform().position().x, heavy->transform().position().x);
}

TEST(PhysicsBodies, AShapeOnAFallingBodyTriggersAZoneBelow) {
    Engine engine;
    std::vector<std::string> log;
    Load(engine, [&](Scene& s) {
        GameObject* crate = s.CreateObject("crate");
        crate->transform().SetPosition(Vec3(0, 3, 0));
        crate->AddComponent<Body>();
        // The sensor has no body of its own, so its shape belongs to the crate's body and falls
        // with it.
        GameObject* sensor = s.CreateObject("sensor", &crate->transform());
        sensor->transform().SetLocalPosition(Vec3(0, -0.5f, 0));
        sensor->AddComponent<CircleShape>()->isTrigger = true;
        GameObject* zone = s.CreateObject("zone");
        zone->AddComponent<BoxShape>()->size = Vec2(4, 1);
        zone->GetComponent<BoxShape>()->isTrigger = true;
        zone->AddComponent<ContactLog>(&log);
    });
    engine.RunFrames(60);
    ASSERT_FALSE(log.empty());
    // A log line is the frame number, a space and the notice. The number is cut off here and read
    // by itself below.
    EXPECT_EQ(log.front().substr(log.front().find(' ')), " enter zone>sensor");
    // The sensor's bottom (y = 3 - 0.5 - 0.5 - fall) meets the zone's top (0.5) after a 1.5 m
    // fall: about 0.55 s.
    const int frame = std::stoi(log.front());
    // The tolerance is three frames, which leaves room for the step's error and for contacts being
    // noticed only on whole frames.
    EXPECT_NEAR(frame * kDt, std::sqrt(2 * 1.5f / 9.8f), 0.05f);
}

// A segment hinged to a fixed post swings about the hinge and keeps its anchor on it.
struct Pendulum {
    // Owns the scene's objects; the pointers below only refer to them and go stale when their
    // object is destroyed.
    Engine engine;
    GameObject* post = nullptr;
    GameObject* segment = nullptr;
    HingeJoint* hinge = nullptr;

    Pendulum() {
        Load(engine, [&](Scene& s) {
            post = s.CreateObject("post");
            post->transform().SetPosition(Vec3(0, 5, 0));
            post->AddComponent<Body>()->type = BodyType::Static;
            segment = s.CreateObject("segment");
            // The left end, 1.5 - 0.5 = 1, lies on the post's anchor at 0 + 1, so the hinge starts
            // closed with the segment level.
            segment->transform().SetPosition(Vec3(1.5f, 5, 0));
            segment->AddComponent<Body>();
            segment->AddComponent<BoxShape>()->size = Vec2(1, 0.2f);
            hinge = segment->AddComponent<HingeJoint>();
            hinge->connectedBody = post->GetComponent<Body>();
            hinge->anchor = Vec2(-0.5f, 0);          // the segment's left end
            hinge->connectedAnchor = Vec2(1.0f, 0);  // a point 1 right of the post
        });
    }
    // Repeats the two anchors set in the constructor, so a change there has to be made here too.
    // Measuring through the transforms checks the placement the game sees.
    float AnchorGap() const {
        return Distance(segment->transform().TransformPoint(Vec3(-0.5f, 0, 0)), post->transform().TransformPoint(Vec3(1, 0, 0)));
    }
};

TEST(PhysicsHinge, KeepsTheAnchorsTogetherWhileTheBodySwings) {
    Pendulum p;
    float lowest = 5;
    for (int i = 0; i < 120; ++i) {
        p.engine.Step();
        EXPECT_LT(p.AnchorGap(), 0.02f) << "frame " << i + 1;
        lowest = std::min(lowest, p.segment->transform().position().y);
    }
    EXPECT_TRUE(p.hinge->connected());
    // Hanging straight down puts the segment's centre 0.5 below the hinge at y = 5.
    EXPECT_NEAR(lowest, 4.5f, 0.05f);  // it swung down to hang from the hinge
    // The centre stays 0.5 from the hinge at any angle, so this holds wherever the swing is at the
    // last frame.
    EXPECT_NEAR(Distance(p.segment->transform().position(), Vec3(1, 5, 0)), 0.5f, 0.02f);
}

TEST(PhysicsHinge, ADisabledHingeLetsGoAndAWorldHingeHoldsWithoutABody) {
    Pendulum p;
    p.engine.RunFrames(10);
    p.hinge->SetEnabled(false);
    p.engine.RunFrames(60);
    EXPECT_FALSE(p.hinge->connected());
    // A second of free fall is 4.9; the drop and downward speed gained in the ten hinged frames
    // carry the segment from 5 past 0.
    EXPECT_LT(p.segment->transform().position().y, 0.0f);
    // No connected body: the connected anchor is a point of the world.
    p.hinge->connectedBody = nullptr;
    // The pin is taken from where the left end is now, before the hinge is switched on, so there
    // is no gap to pull shut.
    p.hinge->connectedAnchor = p.segment->transform().TransformPoint(Vec3(-0.5f, 0, 0)).xy();
    p.hinge->SetEnabled(true);
    const Vec2 pin = p.hinge->connectedAnchor;
    for (int i = 0; i < 60; ++i) {
        p.engine.Step();
        const Vec3 end = p.segment->transform().TransformPoint(Vec3(-0.5f, 0, 0));
        // The segment is falling fast when the hinge takes hold, and 0.05 leaves it more room than
        // the 0.02 of the level start.
        EXPECT_LT(Distance(end, Vec3(pin.x, pin.y, 0)), 0.05f) << "frame " << i + 1;
    }
}

TEST(PhysicsHinge, DestroyingTheConnectedBodyReleasesTheHinge) {
    Pendulum p;
    p.engine.RunFrames(10);
    // The post goes at the end of the next frame, so from then on only the hinge and the segment
    // may be read.
    GameObject::Destroy(p.post);
    p.engine.RunFrames(60);
    EXPECT_FALSE(p.hinge->connected());
    EXPECT_LT(p.segment->transform().position().y, 0.0f);
}

TEST(PhysicsHinge, ACloneHingesToItsOwnCopyOfTheConnectedBody) {
    Pendulum p;
    // As a child of the post, the segment is cloned along with it. The connected body then lies
    // inside the template, so the clone's reference is remapped to the copied post.
    p.segment->transform().SetParent(&p.post->transform());
    GameObject* copy = GameObject::Instantiate(*p.post);
    // The copied segment moves along as a child, so its two anchors still meet, now at (11, 5).
    copy->transform().SetPosition(Vec3(10, 5, 0));
    HingeJoint* copied = copy->transform().GetChild(0)->gameObject().GetComponent<HingeJoint>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->connectedBody.Get(), copy->GetComponent<Body>());
    p.engine.RunFrames(30);
    EXPECT_TRUE(copied->connected());
    EXPECT_NEAR(Distance(copied->transform().TransformPoint(Vec3(-0.5f, 0, 0)), copy->transform().TransformPoint(Vec3(1, 0, 0))),
                0.0f, 0.02f);
}

}  // namespace
