#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::Load;
using physics_test::Script;

namespace {

using Log = std::vector<std::string>;

// Two trigger circles of radius 0.5 moved only by their transforms: "a" stays at the
// origin, "b" is put by a script each frame at the x its table gives.
struct TwoTriggers {
    Engine engine;
    Log log;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    CircleShape* shapeA = nullptr;
    CircleShape* shapeB = nullptr;

    explicit TwoTriggers(std::vector<float> bPath = {}, float startX = 5.0f) {
        Load(engine, [&, bPath, startX](Scene& s) {
            a = s.CreateObject("a");
            shapeA = a->AddComponent<CircleShape>();
            shapeA->isTrigger = true;
            a->AddComponent<ContactLog>(&log);
            b = s.CreateObject("b");
            b->transform().SetPosition(Vec3(startX, 0, 0));
            shapeB = b->AddComponent<CircleShape>();
            shapeB->isTrigger = true;
            b->AddComponent<ContactLog>(&log);
            if (!bPath.empty())
                b->AddComponent<Script>([this, bPath] {
                    const auto frame = static_cast<std::size_t>(Time::frameCount());
                    if (frame <= bPath.size()) b->transform().SetPosition(Vec3(bPath[frame - 1], 0, 0));
                });
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
};

TEST(PhysicsContacts, MovedTransformsBeginAndEndInTheFrameTheyMove) {
    // Overlap while the centres are closer than 1. b walks in, stays, walks out, comes back.
    TwoTriggers t({3, 2, 0.9f, 0.5f, 0.5f, 1.1f, 3, 0.2f});
    t.Frames(10);
    const Log expected = {"3 enter a>b", "3 enter b>a", "6 exit a>b", "6 exit b>a", "8 enter a>b", "8 enter b>a"};
    EXPECT_EQ(t.log, expected);
    EXPECT_EQ(t.engine.physics().TouchingTriggerPairs(), 1);
}

TEST(PhysicsContacts, TriggersMeetOnlyWhenEachLayerIsInTheOthersMask) {
    struct Case {
        int layerA;
        std::uint32_t maskA;
        int layerB;
        std::uint32_t maskB;
        bool meet;
    };
    const Case cases[] = {
        {0, Shape::kAllLayers, 0, Shape::kAllLayers, true},
        {3, 1u << 7, 7, 1u << 3, true},
        {3, 1u << 7, 7, 1u << 4, false},       // b does not take a's layer
        {3, 1u << 6, 7, 1u << 3, false},       // a does not take b's layer
        {31, 1u << 30, 30, 1u << 31, true},    // beyond Box2D's 16 filter bits
        {3, 0, 3, Shape::kAllLayers, false},   // an empty mask meets nothing
    };
    for (const Case& c : cases) {
        TwoTriggers t({}, 0.3f);
        t.shapeA->layer = c.layerA;
        t.shapeA->layerMask = c.maskA;
        t.shapeB->layer = c.layerB;
        t.shapeB->layerMask = c.maskB;
        t.Frames(2);
        EXPECT_EQ(!t.log.empty(), c.meet) << "layers " << c.layerA << "/" << c.layerB;
        EXPECT_EQ(t.engine.physics().TouchingTriggerPairs(), c.meet ? 1 : 0);
    }
}

TEST(PhysicsContacts, ChangingALayerWhileOverlappingEndsAndBeginsTheContact) {
    TwoTriggers t({}, 0.3f);
    t.Frames(1);
    t.shapeB->layerMask = 0;
    t.Frames(1);
    t.shapeB->layerMask = Shape::kAllLayers;
    t.Frames(1);
    const Log expected = {"1 enter a>b", "1 enter b>a", "2 exit a>b", "2 exit b>a", "3 enter a>b", "3 enter b>a"};
    EXPECT_EQ(t.log, expected);
}

TEST(PhysicsContacts, SwitchingAShapeOnAndOffOverAnotherBeginsAndEndsEachTime) {
    // A weapon swing: the striker's shape is switched on over a target, off, then on again.
    TwoTriggers t({}, 0.3f);
    t.shapeB->SetEnabled(false);
    t.Frames(2);
    EXPECT_TRUE(t.log.empty());
    t.shapeB->SetEnabled(true);
    t.Frames(2);
    t.shapeB->SetEnabled(false);
    t.Frames(2);
    t.shapeB->SetEnabled(true);
    t.Frames(1);
    const Log expected = {"3 enter a>b", "3 enter b>a", "5 exit a>b", "5 exit b>a", "7 enter a>b", "7 enter b>a"};
    EXPECT_EQ(t.log, expected);
}

TEST(PhysicsContacts, ActivatingAnObjectOverAnotherBeginsAndDeactivatingEnds) {
    TwoTriggers t({}, 0.3f);
    t.b->SetActive(false);
    t.Frames(1);
    t.b->SetActive(true);
    t.Frames(1);
    t.b->SetActive(false);  // b's own listener is off now: only a hears the end
    t.Frames(1);
    const Log expected = {"2 enter a>b", "2 enter b>a", "3 exit a>b"};
    EXPECT_EQ(t.log, expected);
}

TEST(PhysicsContacts, SolidShapesMakeNoTriggerNotices) {
    TwoTriggers t({}, 0.3f);
    t.shapeA->isTrigger = false;
    t.shapeB->isTrigger = false;
    t.Frames(2);
    EXPECT_TRUE(t.log.empty());
    t.shapeB->isTrigger = true;  // one trigger is enough
    t.Frames(1);
    const Log expected = {"3 enter a>b", "3 enter b>a"};
    EXPECT_EQ(t.log, expected);
}

TEST(PhysicsContacts, DestroyedInUpdateEndsItsContactsWhileAlive) {
    TwoTriggers t({}, 0.3f);
    t.Frames(1);
    t.b->AddComponent<Script>([&] { GameObject::Destroy(t.b); });
    t.Frames(1);
    const Log expected = {"1 enter a>b", "1 enter b>a", "2 exit a>b", "2 exit b>a"};
    EXPECT_EQ(t.log, expected);
    t.Frames(2);
    EXPECT_EQ(t.log.size(), expected.size());
    EXPECT_EQ(t.engine.physics().TouchingTriggerPairs(), 0);
}

TEST(PhysicsContacts, DestroyedFromItsOwnNoticeLeavesQuietly) {
    // A projectile that destroys itself on its first hit, among several targets.
    Engine engine;
    Log log;
    GameObject* shot = nullptr;
    Load(engine, [&](Scene& s) {
        for (int i = 0; i < 3; ++i) {
            GameObject* target = s.CreateObject("t" + std::to_string(i));
            target->transform().SetPosition(Vec3(0.2f * static_cast<float>(i), 0, 0));
            auto* box = target->AddComponent<BoxShape>();
            box->isTrigger = true;
            box->layer = 1;
            box->layerMask = 1u << 0;  // targets overlap, but meet only shots
            target->AddComponent<ContactLog>(&log);
        }
        shot = s.CreateObject("shot");
        shot->AddComponent<CircleShape>()->isTrigger = true;
        auto* listener = shot->AddComponent<ContactLog>(&log);
        listener->onEnter = [&](Shape& mine, Shape&) { GameObject::Destroy(&mine.gameObject()); };
    });
    for (int i = 0; i < 3; ++i) engine.Step();
    EXPECT_EQ(engine.scenes().loadedScenes().front()->Find("shot"), nullptr);
    // Every target heard of the shot in frame 1 (the notices of that step still went out);
    // nothing about it afterwards.
    for (const char* t : {"t0", "t1", "t2"})
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("1 enter ") + t + ">shot"), 1) << t;
    EXPECT_EQ(log.size(), 6u);
    for (const std::string& line : log) EXPECT_EQ(line.rfind("1 enter", 0), 0u) << line;
    EXPECT_EQ(engine.physics().TouchingTriggerPairs(), 0);
}

TEST(PhysicsContacts, ShapesOfEveryKindMeetAtTheirEdges) {
    // b (a circle of radius 0.5) approaches each shape from the right; the first frame of
    // contact tells where the shape's right edge is.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        float edge;
    };
    const Case cases[] = {
        {"circle r1", [](GameObject& o) { o.AddComponent<CircleShape>()->radius = 1.0f; }, 1.0f},
        {"box 3x1", [](GameObject& o) { o.AddComponent<BoxShape>()->size = Vec2(3, 1); }, 1.5f},
        {"box offset", [](GameObject& o) {
             auto* box = o.AddComponent<BoxShape>();
             box->offset = Vec2(1, 0);
         }, 1.5f},
        {"horizontal capsule", [](GameObject& o) { o.AddComponent<CapsuleShape>()->size = Vec2(4, 1); }, 2.0f},
        {"vertical capsule", [](GameObject& o) { o.AddComponent<CapsuleShape>()->size = Vec2(1, 4); }, 0.5f},
        {"scaled x2", [](GameObject& o) {
             o.transform().SetLocalScale(Vec3(2, 2, 1));
             o.AddComponent<BoxShape>();
         }, 1.0f},
        {"mirrored offset", [](GameObject& o) {
             o.transform().SetLocalScale(Vec3(-1, 1, 1));
             o.AddComponent<BoxShape>()->offset = Vec2(-1, 0);  // mirrored: to the right
         }, 1.5f},
    };
    for (const Case& c : cases) {
        Engine engine;
        Log log;
        Load(engine, [&](Scene& s) {
            GameObject* a = s.CreateObject("a");
            c.add(*a);
            a->GetComponent<Shape>()->isTrigger = true;
            GameObject* b = s.CreateObject("b");
            b->AddComponent<CircleShape>();
            b->AddComponent<ContactLog>(&log);
            // From x = 4 leftwards by 0.1 a frame: contact once b's left edge is inside.
            b->AddComponent<Script>([b] { b->transform().SetPosition(Vec3(4.05f - 0.1f * static_cast<float>(Time::frameCount()), 0, 0)); });
        });
        int firstContact = 0;
        for (int f = 1; f <= 40 && !firstContact; ++f) {
            engine.Step();
            if (!log.empty()) firstContact = f;
        }
        const float bLeftEdge = 4.05f - 0.1f * static_cast<float>(firstContact) - 0.5f;
        EXPECT_GT(firstContact, 0) << c.name;
        EXPECT_NEAR(bLeftEdge, c.edge, 0.1f) << c.name;
    }
}

TEST(PhysicsContacts, AKinematicBodyMovesItsChildShapesIntoContact) {
    // A unit with a kinematic body walks; its weapon is a trigger on a child object.
    Engine engine;
    Log log;
    GameObject* unit = nullptr;
    Load(engine, [&](Scene& s) {
        unit = s.CreateObject("unit");
        unit->AddComponent<Body>()->type = BodyType::Kinematic;
        GameObject* weapon = s.CreateObject("weapon", &unit->transform());
        weapon->transform().SetLocalPosition(Vec3(1, 0, 0));
        weapon->AddComponent<CircleShape>()->isTrigger = true;
        weapon->AddComponent<ContactLog>(&log);
        GameObject* target = s.CreateObject("target");
        target->transform().SetPosition(Vec3(5, 0, 0));
        auto* body = target->AddComponent<Body>();
        body->type = BodyType::Kinematic;
        target->AddComponent<CapsuleShape>()->isTrigger = true;
        unit->AddComponent<Script>([unit] { unit->transform().SetPosition(Vec3(0.5f * static_cast<float>(Time::frameCount()), 0, 0)); });
    });
    for (int i = 0; i < 8; ++i) engine.Step();
    // Weapon at x = 0.5 f + 1, radius 0.5; target capsule reaches x = 4.75: overlap from f = 7.
    const Log expected = {"7 enter weapon>target"};
    EXPECT_EQ(log, expected);
    EXPECT_NEAR(unit->transform().position().x, 4.0f, 1e-5f);  // never moved by the simulation
}

TEST(PhysicsContacts, ClonesOfATemplateJoinWhenActivated) {
    Engine engine;
    Log log;
    GameObject* tmpl = nullptr;
    Load(engine, [&](Scene& s) {
        s.CreateObject("target")->AddComponent<BoxShape>()->isTrigger = true;
        tmpl = s.CreateObject("shot");
        tmpl->SetActive(false);
        tmpl->AddComponent<CircleShape>()->isTrigger = true;
        tmpl->AddComponent<ContactLog>(&log);
    });
    engine.Step();
    GameObject* first = GameObject::Instantiate(*tmpl);
    GameObject* second = GameObject::Instantiate(*tmpl);
    first->SetName("first");
    second->SetName("second");
    second->transform().SetPosition(Vec3(0.4f, 0, 0));
    first->SetActive(true);
    second->SetActive(true);
    engine.Step();
    // In the shapes' creation order: target, first, second (the two shots overlap too).
    const Log expected = {"2 enter first>target", "2 enter second>target", "2 enter first>second", "2 enter second>first"};
    EXPECT_EQ(log, expected);
}

// Several units moving on their own paths, strikes switched on and off: the same run gives
// the same log, frame for frame.
Log Skirmish() {
    Engine engine;
    Log log;
    std::vector<CircleShape*> swords;
    Load(engine, [&](Scene& s) {
        for (int i = 0; i < 6; ++i) {
            GameObject* unit = s.CreateObject("u" + std::to_string(i));
            auto* hurt = unit->AddComponent<CapsuleShape>();
            hurt->isTrigger = true;
            hurt->layer = i % 2;
            hurt->layerMask = 1u << (2 + (1 - i % 2));
            GameObject* sword = s.CreateObject("s" + std::to_string(i), &unit->transform());
            auto* blade = sword->AddComponent<CircleShape>();
            blade->isTrigger = true;
            blade->radius = 0.3f;
            blade->layer = 2 + i % 2;
            blade->layerMask = 1u << (1 - i % 2);
            blade->offset = Vec2(i % 2 ? -0.6f : 0.6f, 0);
            swords.push_back(blade);
            sword->AddComponent<ContactLog>(&log);
            unit->AddComponent<ContactLog>(&log);
            unit->AddComponent<Script>([unit, blade, i] {
                const float t = static_cast<float>(Time::frameCount()) * 0.05f;
                const float side = i % 2 ? 1.0f : -1.0f;
                unit->transform().SetPosition(Vec3(side * (2.0f - t) + 0.1f * static_cast<float>(i), 0.3f * static_cast<float>(i % 3), 0));
                blade->SetEnabled((Time::frameCount() / (3 + i)) % 2 == 0);
            });
        }
    });
    for (int i = 0; i < 120; ++i) engine.Step();
    return log;
}

TEST(PhysicsContacts, TheSameRunGivesTheSameContacts) {
    const Log first = Skirmish();
    const Log second = Skirmish();
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(first, second);
}

}  // namespace

TEST(PhysicsContacts, AShapeChangesBodyWhenABodyIsAddedOrItsParentChanges) {
    // Two overlapping triggers, "hand" a child of "arm": each on a body of its own they meet;
    // on one body (a Body added to the arm) they do not; moved back to the root they meet again.
    Engine engine;
    Log log;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    Load(engine, [&](Scene& s) {
        arm = s.CreateObject("arm");
        arm->AddComponent<CircleShape>()->isTrigger = true;
        hand = s.CreateObject("hand", &arm->transform());
        hand->transform().SetLocalPosition(Vec3(0.5f, 0, 0));
        hand->AddComponent<CircleShape>()->isTrigger = true;
        hand->AddComponent<ContactLog>(&log);
    });
    engine.Step();
    arm->AddComponent<Body>()->type = BodyType::Kinematic;
    engine.Step();
    engine.Step();
    hand->transform().SetParent(nullptr);
    engine.Step();
    const Log expected = {"1 enter hand>arm", "2 exit hand>arm", "4 enter hand>arm"};
    EXPECT_EQ(log, expected);
}
