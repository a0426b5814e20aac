#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "Scripts/Characters/Definition/CharacterControl.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionBallistic.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionBoomerang.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionSkyfall.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionStraight.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrow.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowAndRoll.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowOverGround.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionThrowUpwards.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/SceneTest.h"
#include "support/StaticsReset.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;

// A loaded empty scene on the in-game clock; each motion flies on its own object and the
// test records where it was drawn every frame and on which frame it ended.
class ProjectileMotionTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Globals::InGameTime = &inGame;
    }

    template <class M> M* Make() { return scene->CreateObject("projectile")->AddComponent<M>(); }

    // Fires and steps until the completion callback or `maxFrames`; returns the frame count
    // at the end (0 when it never ended). `path` gets the drawn position after each frame
    // in which the motion was still on.
    int Fly(ProjectileMotion& m, engine::Vec3 from, engine::Vec3 to, int maxFrames, CharacterControl* by = nullptr) {
        ended = 0;
        activations = 0;
        path.clear();
        m.Fire(by, from, to, [this] { ++activations; }, [this] { ++ended; });
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.Step();
            if (ended) return frame;
            path.push_back(m.transform().position());
        }
        return 0;
    }

    CustomTime inGame;
    int ended = 0;
    int activations = 0;
    std::vector<engine::Vec3> path;
};

TEST_F(ProjectileMotionTest, ThrowsLeaveToTheTargetsSideAndFollowTheirPerFrameDescent) {
    auto* m = Make<ProjectileMotionThrow>();
    m->GroundAltitude = -100;  // far below, so the path table is not cut short
    m->Fire(nullptr, {5, 0, 0}, {2, 0, 0}, {}, {});
    EXPECT_NEAR(m->DirectionVector.x, -0.9659f, 1e-4f);
    EXPECT_NEAR(m->DirectionVector.y, 0.2588f, 1e-4f);
    EXPECT_TRUE(engine::NearlyEqual(m->transform().position(), {5, 0, 0}));

    ASSERT_EQ(Fly(*m, {5, 0, 0}, {2, 0, 0}, 120), 0);
    const float vx = -0.9659258f * 15, vy = 0.2588190f * 15, d = 0.01f;
    for (int n : {1, 2, 10, 60, 120}) {
        // Frame n moves by the step of that frame, which lost the descent n - 1 times.
        const float x = 5 + n * vx * Dt;
        const float y = Dt * (n * vy - d * n * (n - 1) / 2.0f);
        EXPECT_NEAR(path[n - 1].x, x, 1e-3f) << n;
        EXPECT_NEAR(path[n - 1].y, y, 1e-3f) << n;
    }
    auto* right = Make<ProjectileMotionThrowUpwards>();
    right->Fire(nullptr, {2, 0, 0}, {2, 0, 0}, {}, {});  // an equal x counts as the right side
    EXPECT_GT(right->DirectionVector.x, 0);
}

TEST_F(ProjectileMotionTest, EachKindEndsOnTheFrameItsEndConditionFirstHolds) {
    struct Case {
        const char* name;
        std::function<ProjectileMotion*()> make;
        engine::Vec3 from, to;
        int endFrame;
    };
    const std::vector<Case> cases = {
        // 0.25 units a frame: 9.9 is first exceeded by the 40th step (about 0.67 s).
        {"straight", [&] { auto* m = Make<ProjectileMotionStraight>(); m->MaxDistance = 9.9f; return m; },
         {0, 1, 0}, {10, 1, 0}, 40},
        // Rises 0.05 a frame at 30 degrees and speed 6: above 2.92 on frame 59.
        {"upwards", [&] { auto* m = Make<ProjectileMotionThrowUpwards>(); m->StartAngle = 30; m->BaseSpeed = 6;
                          m->FinishAtPosY = 2.92f; return m; },
         {0, 0, 0}, {1, 0, 0}, 59},
        // Falls 0.1 a frame: at or below 0 on frame 10 from y 1.
        {"skyfall", [&] { auto* m = Make<ProjectileMotionSkyfall>(); m->MotionVector = {0, -6, 0}; return m; },
         {0, 1, 0}, {0, 0, 0}, 10},
        // Speed 0 and a descent of 0.6 a frame: the n-th frame falls 0.01 x (n - 1);
        // below -0.5 on frame 11 (sum 0.55).
        {"throw", [&] { auto* m = Make<ProjectileMotionThrow>(); m->BaseSpeed = 0; m->DescendCoef = 0.6f;
                        m->GroundAltitude = -0.5f; return m; },
         {0, 0, 0}, {1, 0, 0}, 11},
    };
    for (const Case& c : cases) {
        ProjectileMotion* m = c.make();
        EXPECT_EQ(Fly(*m, c.from, c.to, 400), c.endFrame) << c.name;
        EXPECT_EQ(activations, 1) << c.name;
        EXPECT_EQ(ended, 1) << c.name;
        EXPECT_FALSE(m->IsOn()) << c.name;
        engine.Step();
        EXPECT_EQ(ended, 1) << c.name << ": called back again";
    }
}

TEST_F(ProjectileMotionTest, SkyfallDriftsWithItsVelocityAndAPauseFreezesTheFlight) {
    auto* m = Make<ProjectileMotionSkyfall>();
    const int frames = Fly(*m, {0, 5, 0}, {9, 9, 0}, 4000);
    EXPECT_NEAR(frames, 3000, 1);  // 50 s of in-game time
    EXPECT_NEAR(path.back().x, 2.5f, 0.01f);

    auto* paused = Make<ProjectileMotionStraight>();
    paused->Fire(nullptr, {0, 0, 0}, {1, 0, 0}, {}, {});
    inGame.SetTimeCoef(0);
    for (int i = 0; i < 100; ++i) engine.Step();
    EXPECT_TRUE(paused->IsOn());
    EXPECT_TRUE(engine::NearlyEqual(paused->transform().position(), {0, 0, 0}));
    inGame.SetTimeCoef(0.5f);
    engine.Step();
    EXPECT_NEAR(paused->transform().position().x, 0.125f, 1e-4f);
}

TEST_F(ProjectileMotionTest, ThrowOverGroundFromBelowItsLineRisesThroughItAndLandsOnItGoingDown) {
    auto* m = Make<ProjectileMotionThrowOverGround>();
    m->StartAngle = 45;
    m->BaseSpeed = 8;
    m->DescendCoef = 0.2f;
    const int frames = Fly(*m, {0, 0, 0}, {5, 0, 0}, 600);
    ASSERT_GT(frames, 0);
    ASSERT_GE(path.size(), 3u);
    float highest = 0;
    for (const auto& p : path) highest = std::max(highest, p.y);
    EXPECT_GT(highest, 1.0f);  // went over the line
    EXPECT_GE(path.back().y, 1.0f - 8 * Dt) << "ended well below the line";
    // It passed below the line on the way up without ending.
    EXPECT_LT(path.front().y, 1.0f);
}

TEST_F(ProjectileMotionTest, BallisticArrowBendsDownAndLandsNearItsTarget) {
    auto* m = Make<ProjectileMotionBallistic>();
    m->Fire(nullptr, {0, 0, 0}, {10, 0, 0}, {}, {});
    EXPECT_NEAR(m->RotationAngle, -20.0f / (10.0f / 15.0f) * (0.342f * 0.15f + 1.9f), 0.05f);
    EXPECT_NEAR(m->RotationAngle, -58.5f, 0.1f);
    // Art points along -x: a shot up and to the right is turned by 110 + 90 degrees.
    EXPECT_NEAR(m->transform().rotation(), 200.0f, 1e-3f);

    const int frames = Fly(*m, {0, 0, 0}, {10, 0, 0}, 600);
    ASSERT_GT(frames, 0);
    float highest = 0;
    for (const auto& p : path) highest = std::max(highest, p.y);
    EXPECT_GT(highest, 0.5f);
    EXPECT_NEAR(path.back().x, 10.0f, 1.5f);
    EXPECT_LT(m->StepVector.y, 0.0f);

    // Shot to the left, the path mirrors.
    auto* left = Make<ProjectileMotionBallistic>();
    left->Fire(nullptr, {0, 0, 0}, {-10, 0, 0}, {}, {});
    EXPECT_NEAR(left->RotationAngle, 58.5f, 0.1f);
    EXPECT_NEAR(left->transform().rotation(), -20.0f, 1e-3f);
}

TEST_F(ProjectileMotionTest, BallisticArrowShotStraightDownKeepsItsLine) {
    auto* m = Make<ProjectileMotionBallistic>();
    m->GroundAltitude = -100;
    ASSERT_EQ(Fly(*m, {0, 5, 0}, {0, -5, 0}, 30), 0);
    // Turned off the vertical, pushed back to the target's side, never bent after.
    EXPECT_NEAR(m->StepVector.x, 0.02f * 15, 1e-4f);
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x - path[i - 1].x, 0.02f * 15 * Dt, 1e-5f);
        EXPECT_NEAR(path[i].y - path[i - 1].y, path[1].y - path[0].y, 1e-4f);
    }
}

TEST_F(ProjectileMotionTest, BoomerangSlowsTurnsAndEndsOnceBackBehindItsThrower) {
    auto* thrower = scene->CreateObject("thrower")->AddComponent<CharacterControl>();
    thrower->transform().SetPosition({1, 0, 0});
    auto* m = Make<ProjectileMotionBoomerang>();
    m->MotionRotation = {0, 0, 3};
    const int frames = Fly(*m, {1, 0, 0}, {20, 0, 0}, 600, thrower);
    ASSERT_GT(frames, 0);
    // Full speed (0.25 a frame) until 7.5 units out.
    for (int n : {1, 10, 30}) EXPECT_NEAR(path[n - 1].x, 1 + 0.25f * n, 1e-3f) << n;
    EXPECT_LT(path[31].x - path[30].x, 0.25f);
    float farthest = 0;
    for (const auto& p : path) farthest = std::max(farthest, p.x);
    EXPECT_GT(farthest, 1 + 7.5f);
    EXPECT_LT(farthest, 1 + 10.0f);
    EXPECT_EQ(m->phase, 2);
    EXPECT_GE(path.back().x, 1.0f);        // the last drawn place was still ahead of the thrower
    EXPECT_LT(m->ActualPosition.x, 1.0f);  // and it ended once behind it
    // Spun by 3 degrees at each placing: once at the start and every frame but the turning one.
    EXPECT_NEAR(m->transform().rotation(), 3.0f * static_cast<float>(path.size()), 1e-2f);
}

TEST_F(ProjectileMotionTest, ThrowAndRollFliesBouncesOnceRollsRestsAndEnds) {
    auto* m = Make<ProjectileMotionThrowAndRoll>();
    m->StartAngle = 45;
    m->BaseSpeed = 8;
    const int frames = Fly(*m, {0, 0.5f, 0}, {5, 0, 0}, 2000);
    ASSERT_GT(frames, 0);
    // A landing frame draws the projectile just below the ground before it bounces; the roll
    // is drawn on the ground itself.
    int landings = 0;
    std::size_t rollStart = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].y < 0.0f) ++landings;
        if (path[i].y == 0.0f && rollStart == 0) rollStart = i;
    }
    EXPECT_EQ(landings, 2);  // the arc and one hop
    ASSERT_GT(rollStart, 0u);
    // Rolling: on the ground, each frame 1 % slower than the last.
    const std::size_t a = rollStart + 3;
    ASSERT_LT(a + 2, path.size());
    EXPECT_EQ(path[a].y, 0.0f);
    EXPECT_NEAR((path[a + 2].x - path[a + 1].x) / (path[a + 1].x - path[a].x), 0.99f, 1e-3f);
    // About 1 s of rolling and 1 s of rest after the last landing, then the extra frame.
    EXPECT_NEAR(static_cast<double>(path.size() - rollStart), 120.0, 3.0);
    EXPECT_EQ(m->MotionRotation, (engine::Vec3{}));
}

// Flights that could never end finish on their first frame instead of hanging for ever
// with their callbacks (and the pool's copy) held.
TEST_F(ProjectileMotionTest, FlightsThatCouldNeverEndFinishAtOnce) {
    auto* thrower = scene->CreateObject("thrower")->AddComponent<CharacterControl>();
    struct Case {
        const char* name;
        std::function<ProjectileMotion*()> make;
        engine::Vec3 from, to;
        CharacterControl* by;
    };
    const std::vector<Case> cases = {
        {"ballistic at its own start", [&] { return Make<ProjectileMotionBallistic>(); }, {3, 2, 0}, {3, 2, 0}, nullptr},
        {"ballistic without speed", [&] { auto* m = Make<ProjectileMotionBallistic>(); m->SpeedCoef = 0; return m; },
         {0, 2, 0}, {5, 0, 0}, nullptr},
        {"boomerang without thrower", [&] { return Make<ProjectileMotionBoomerang>(); }, {0, 0, 0}, {5, 0, 0}, nullptr},
        {"boomerang at its own start", [&] { return Make<ProjectileMotionBoomerang>(); }, {0, 0, 0}, {0, 0, 0}, thrower},
        {"boomerang thrown straight up", [&] { return Make<ProjectileMotionBoomerang>(); }, {0, 0, 0}, {0, 5, 0},
         thrower},
        {"straight at its own start", [&] { return Make<ProjectileMotionStraight>(); }, {1, 1, 0}, {1, 1, 0}, nullptr},
        {"straight without speed", [&] { auto* m = Make<ProjectileMotionStraight>(); m->BaseSpeed = 0; return m; },
         {0, 0, 0}, {5, 0, 0}, nullptr},
        {"skyfall that never falls", [&] { auto* m = Make<ProjectileMotionSkyfall>(); m->MotionVector = {1, 0, 0};
                                          return m; },
         {0, 5, 0}, {0, 0, 0}, nullptr},
        {"throw without descent", [&] { auto* m = Make<ProjectileMotionThrow>(); m->DescendCoef = 0; return m; },
         {0, 0, 0}, {5, 0, 0}, nullptr},
        {"throw over ground without descent",
         [&] { auto* m = Make<ProjectileMotionThrowOverGround>(); m->DescendCoef = 0; return m; }, {0, 0, 0},
         {5, 0, 0}, nullptr},
        {"throw upwards without speed",
         [&] { auto* m = Make<ProjectileMotionThrowUpwards>(); m->BaseSpeed = 0; return m; }, {0, 0, 0}, {5, 0, 0},
         nullptr},
        {"throw and roll with no phases left",
         [&] { auto* m = Make<ProjectileMotionThrowAndRoll>(); m->Phases = -1; return m; }, {0, 0, 0}, {5, 0, 0},
         nullptr},
        {"throw and roll without descent",
         [&] { auto* m = Make<ProjectileMotionThrowAndRoll>(); m->DescendCoef = 0; return m; }, {0, 0, 0}, {5, 0, 0},
         nullptr},
    };
    for (const Case& c : cases) {
        ProjectileMotion* m = c.make();
        EXPECT_EQ(Fly(*m, c.from, c.to, 5, c.by), 1) << c.name;
        EXPECT_EQ(activations, 1) << c.name;
        const engine::Vec3 p = m->transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
        EXPECT_TRUE(engine::NearlyEqual(p, {c.from.x, c.from.y, 0})) << c.name;
    }
}

}  // namespace
