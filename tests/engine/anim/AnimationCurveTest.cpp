/*
 * Checks the float curves that drive animation: a table pairs a curve and a time with the value
 * Evaluate must give, and a second test builds a curve key by key. Keys are written as time,
 * value, in slope, out slope. Between two keys the curve is a cubic Hermite segment, and outside
 * them it holds the value of the nearest end. Both tests need the keys sorted by time, whatever
 * order they arrive in.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct CurveCase {
    std::string name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesSegmentsAndHoldsTheEndsOutside) {
    // Hermite with an out slope of 2 and no in slope: at the middle h10 = 1/8, so 0.25.
    const AnimationCurve sloped({{0, 0, 0, 2}, {1, 0, 0, 0}});
    // Keys given out of order: kept sorted by time.
    const AnimationCurve threeKeys({{2, 0, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}});
    // The eased values follow 3u^2 - 2u^3, with u the share of the segment passed: u = 0.25 gives
    // 0.1875 - 0.03125 = 0.15625, and time 1.5 of 2 is u = 0.75, which gives 0.84375 of the rise
    // from 1 to 3.
    const std::vector<CurveCase> cases = {
        {"empty curve", AnimationCurve(), 0.5f, 0},
        {"one key before it", AnimationCurve({{1, 7, 3, 3}}), -5, 7},
        {"one key after it", AnimationCurve({{1, 7, 3, 3}}), 9, 7},
        {"constant", AnimationCurve::Constant(3), 0.4f, 3},
        {"linear quarter", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear off the unit range", AnimationCurve::Linear(0, 2, 2, 6), 1, 4},
        {"linear before the first key", AnimationCurve::Linear(0, 0, 1, 1), -1, 0},
        {"linear after the last key", AnimationCurve::Linear(0, 0, 1, 1), 2, 1},
        {"linear falling", AnimationCurve::Linear(0, 1, 1, 0), 0.75f, 0.25f},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter starts slow", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease scaled", AnimationCurve::EaseInOut(0, 1, 2, 3), 1.5f, 1 + 2 * 0.84375f},
        {"tangent bends the segment", sloped, 0.5f, 0.25f},
        {"sorted keys, first segment", threeKeys, 0.5f, 5},
        {"sorted keys, second segment", threeKeys, 1.5f, 5},
        {"sorted keys, at a key", threeKeys, 1, 10},
        {"not a number reads the first key", AnimationCurve::Linear(0, 4, 1, 8), std::numeric_limits<float>::quiet_NaN(), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, AddKeyKeepsTheKeysInTimeOrder) {
    AnimationCurve curve;
    curve.AddKey({1, 1, 0, 0});
    curve.AddKey({0, 5, 0, 0});
    // Belongs between the two keys already there, so appending it or putting it in front would
    // both fail the checks below.
    curve.AddKey({0.5f, 2, 0, 0});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_EQ(curve.keys()[2].time, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
}

}  // namespace
