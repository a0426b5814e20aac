/*
 * Feeds tables of clock readings to a pacer and compares how many fixed steps it reports due at
 * each picture. Each row gets a new pacer, so no owed time carries over from the row before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FramePacer.h"

namespace {

struct Case {
    const char* name;
    std::vector<double> clock;  // seconds at each picture
    std::vector<int> steps;     // steps due at each
};

TEST(FramePacerTest, StepsFollowTheClockAndCatchUpAFewAtMost) {
    constexpr double kStep = 1.0 / 60;
    // In the stall row the clock moves 1.0 s, or 60 steps, yet five are due; the reading 1.01
    // steps later yields one, so the rest were dropped.
    const std::vector<Case> cases = {
        {"the first picture steps once", {10.0}, {1}},
        {"in time with the screen", {0, kStep, 2 * kStep, 3 * kStep}, {1, 1, 1, 1}},
        {"a fast screen waits for the step", {0, kStep / 3, 2 * kStep / 3, kStep * 1.01}, {1, 0, 0, 1}},
        {"a slow screen runs two steps a picture", {0, 2.01 * kStep, 4.02 * kStep}, {1, 2, 2}},
        {"a stall catches up five and forgets the rest", {0, 1.0, 1.0 + kStep * 1.01}, {1, 5, 1}},
        {"a clock that goes back owes nothing", {5.0, 4.0, 4.0 + kStep * 1.01}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        engine::FramePacer pacer(kStep, 5);
        std::vector<int> got;
        for (double t : c.clock) got.push_back(pacer.StepsDue(t));
        EXPECT_EQ(got, c.steps) << c.name;
    }
}

}  // namespace
