/*
 * Checks the MechanicsTools helpers that compute a launch angle, freeze or free a body, and turn a
 * transform. They are called directly, without running frames; only the rotation test builds an
 * engine and a scene, because it needs a transform. Angle results are optional, so a test asserts
 * that a value is there before it dereferences it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "Scripts/Tools/MechanicsTools.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "support/StaticsReset.h"

namespace {

using engine::Vec3;

class MechanicsToolsTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override { testsupport::ResetAllStatics(); }
};

TEST_F(MechanicsToolsTest, LowAndHighArcsToATargetAtTheSameHeightAddUpToARightAngle) {
    // v = 10, x = 10: root = 10000 - 9.8 x 980 = 396.
    const auto low = MechanicsTools::CalculateAngle({0, 0, 0}, {10, 0, 0}, true, 10);
    const auto high = MechanicsTools::CalculateAngle({0, 0, 0}, {10, 0, 0}, false, 10);
    ASSERT_TRUE(low && high);
    EXPECT_NEAR(*low, 39.26f, 0.01f);
    // At equal height the two tangents multiply to 1: (100 - 19.9) / 98 times (100 + 19.9) / 98 is
    // 9604 / 9604.
    EXPECT_NEAR(*low + *high, 90.0f, 1e-3f);

    // The horizontal distance takes z in, and the origin is subtracted.
    const auto shifted = MechanicsTools::CalculateAngle({1, 2, 3}, {7, 2, 11}, true, 10);
    // The offset is (6, 0, 8), 10 long on the ground, so the angle must match the first one.
    ASSERT_TRUE(shifted);
    EXPECT_NEAR(*shifted, *low, 1e-4f);

    // Higher targets need steeper low arcs.
    const auto up = MechanicsTools::CalculateAngle({0, 0, 0}, {10, 0.2f, 0}, true, 10);
    ASSERT_TRUE(up);
    EXPECT_GT(*up, *low);
}

TEST_F(MechanicsToolsTest, ATargetOutOfReachGivesNoAngleAlsoAtTheExactLimit) {
    EXPECT_FALSE(MechanicsTools::CalculateAngle({0, 0, 0}, {20, 0, 0}, true, 10)) << "reach is v^2 / g = 10.2";
    EXPECT_FALSE(MechanicsTools::CalculateAngle({0, 0, 0}, {0, 0, 0}, true, 0)) << "no speed: root 0";

    // Straight up, v = 2: root = 16 - 9.8 x (2 x dy x 4) in single precision. Find the height
    // at which that is exactly 0.
    const float g = MechanicsTools::gravity;
    float dy = 16.0f / (8.0f * g);
    bool found = false;
    for (int step = 0; step < 64 && !found; ++step) {
        // Repeats the root with v^2 = 4 and no horizontal distance, in float, since the search
        // needs a result of exactly 0.
        const float root = 16.0f - g * (g * 0.0f + 2.0f * dy * 4.0f);
        if (root == 0.0f) {
            found = true;
        } else {
            // A positive root means dy is still too low, so it moves up by one float; otherwise
            // down by one.
            dy = std::nextafter(dy, root > 0 ? 1.0f : 0.0f);
        }
    }
    ASSERT_TRUE(found);
    EXPECT_FALSE(MechanicsTools::CalculateAngle({0, 0, 0}, {0, dy, 0}, true, 2));
    // One percent lower leaves a root of about 0.16, enough for an angle.
    EXPECT_TRUE(MechanicsTools::CalculateAngle({0, 0, 0}, {0, dy * 0.99f, 0}, true, 2));
}

TEST_F(MechanicsToolsTest, PhysicsSwitchesBetweenSimulatedAndFrozen) {
    engine::Body body;
    MechanicsTools::SetPhysics(&body, false);
    EXPECT_EQ(body.type, engine::BodyType::Static);
    EXPECT_TRUE(body.freezePositionX && body.freezePositionY && body.freezeRotation);
    MechanicsTools::SetPhysics(&body, true);
    EXPECT_EQ(body.type, engine::BodyType::Dynamic);
    EXPECT_FALSE(body.freezePositionX || body.freezePositionY || body.freezeRotation);
}

TEST_F(MechanicsToolsTest, RotationPointsTheLocalXAxisAlongTheDirection) {
    engine::Engine running;
    engine::Scene scene(0, "mechanics");
    engine::Transform& t = scene.CreateObject("arrow")->transform();
    const Vec3 directions[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -3, 0}, {1, 1, 0}, {-2, -1, 5}};
    for (const Vec3& d : directions) {
        MechanicsTools::RotateTransform2D(t, d);
        const float radians = t.rotation() * 3.14159265f / 180.0f;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Comparing cosine and sine accepts any full turn: {1, 0, 0} gives 360, not 0. The length
        // leaves z out, so the 5 in the last direction must not matter.
        EXPECT_NEAR(std::cos(radians), d.x / length, 1e-5f) << d.x << ", " << d.y;
        EXPECT_NEAR(std::sin(radians), d.y / length, 1e-5f) << d.x << ", " << d.y;
        EXPECT_GE(t.rotation(), 90.0f) << "a in [0, 360) plus 90";
        EXPECT_LT(t.rotation(), 450.0f);
    }
}

}  // namespace
