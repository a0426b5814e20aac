#pragma once
// A source of per-frame time. Timed steps can wait on any clock; the engine's own frame
// clock and the game's coefficient clocks are clocks.

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds this clock advanced in the current frame.
    virtual float DeltaTime() const = 0;
};

// The plain frame time: the fixed logic step, every frame.
class FrameClock final : public Clock {
public:
    float DeltaTime() const override;
    static const FrameClock& Instance();
};

}  // namespace engine
