#pragma once
// A wall clock that the frame loop drives: it starts at a given instant (the system's now,
// for a run of the executable) and moves on by the engine's fixed step each frame, so a
// headless run's own timing (health regeneration, timers) is the same on every run however
// fast the CPU steps it. The time zone is the system's.

#include "engine/core/WallClock.h"

namespace engine {

class Engine;

class FrameWallClock final : public WallClock {
public:
    FrameWallClock(const Engine& engine, TimePoint start) : engine_(engine), start_(start) {}
    TimePoint UtcNow() const override;
    std::chrono::seconds LocalOffset(TimePoint at) const override { return system_.LocalOffset(at); }

private:
    const Engine& engine_;
    TimePoint start_;
    SystemWallClock system_;
};

}  // namespace engine
