/*
 * Adds the engine's accumulated frame time to the start instant, truncating fractions below
 * TimePoint's own tick.
 */
#include "engine/core/FrameWallClock.h"

#include "engine/core/Engine.h"

namespace engine {

WallClock::TimePoint FrameWallClock::UtcNow() const {
    const std::chrono::duration<double> elapsed(engine_.realtimeSinceStartup());
    return start_ + std::chrono::duration_cast<TimePoint::duration>(elapsed);
}

}  // namespace engine
