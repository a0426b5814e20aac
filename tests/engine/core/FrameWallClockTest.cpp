/*
 * Checks that wall time derived from an engine's frames begins at a given instant and then
 * advances with the frames run.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/FrameWallClock.h"

namespace {

using namespace std::chrono;

TEST(FrameWallClockTest, StartsAtItsInstantAndMovesOnByTheFixedStepEachFrame) {
    engine::Engine engine;
    const engine::WallClock::TimePoint start(seconds(1773480413));
    const engine::FrameWallClock clock(engine, start);
    EXPECT_EQ(clock.UtcNow(), start);
    // 60 * 90 = 5400 frames, which at 60 a second make up the 90 seconds expected below.
    engine.RunFrames(60 * 90);
    // Ninety seconds of frames, whatever time the CPU took for them.
    EXPECT_NEAR(duration<double>(clock.UtcNow() - start).count(), 90.0, 1e-3);
    EXPECT_EQ(clock.LocalOffset(start), engine::SystemWallClock().LocalOffset(start));
}

}  // namespace
