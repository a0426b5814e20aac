#pragma once
// The wall clock: the device's "now". Everything that counts while the app is closed
// (production, quests, timers) asks it, never the frame clock, and tests replace it.

#include <chrono>
#include <memory>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint UtcNow() const = 0;
    // Offset of local time from UTC at the given instant (local = UTC + offset).
    virtual std::chrono::seconds LocalOffset(TimePoint at) const = 0;

    // The clock the game reads; the system clock unless replaced.
    static const WallClock& Current();
    // Replaces the current clock (nullptr restores the system clock). The caller keeps it alive.
    static void SetCurrent(const WallClock* clock);
};

class SystemWallClock final : public WallClock {
public:
    TimePoint UtcNow() const override;
    std::chrono::seconds LocalOffset(TimePoint at) const override;
};

}  // namespace engine
