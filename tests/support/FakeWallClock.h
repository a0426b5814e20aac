#pragma once
// A wall clock that stands still until the test moves it, in a fixed time zone.

#include <chrono>

#include "engine/core/WallClock.h"

namespace testsupport {

class FakeWallClock : public engine::WallClock {
public:
    // 2026-03-14 09:26:53 UTC, one hour east of UTC.
    TimePoint now = TimePoint(std::chrono::seconds(1773480413));
    std::chrono::seconds offset{3600};

    TimePoint UtcNow() const override { return now; }
    std::chrono::seconds LocalOffset(TimePoint) const override { return offset; }
    void Advance(std::chrono::seconds by) { now += by; }
};

}  // namespace testsupport
