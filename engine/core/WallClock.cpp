/*
 * Supplies the current wall clock, falling back to a system clock made on first use, and reads UTC
 * time and the local offset from the platform.
 */
#include "engine/core/WallClock.h"

#include <ctime>

namespace engine {
namespace {
const WallClock* g_current = nullptr;
}

const WallClock& WallClock::Current() {
    static const SystemWallClock system;
    return g_current ? *g_current : system;
}

void WallClock::SetCurrent(const WallClock* clock) { g_current = clock; }

WallClock::TimePoint SystemWallClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemWallClock::LocalOffset(TimePoint at) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC, so one hour ahead gives 3600.
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
