#pragma once
// Seedable random numbers. One generator serves the whole game (`Random::Global()`), so a
// headless run with a given seed replays exactly.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextBits();

    // A uniform float in [0, 1].
    float Value();
    // A uniform float in [min, max], both ends included; the bounds may come in either order.
    float Range(float min, float max);
    // A uniform int in [min, max); equal bounds (or max below min) give min.
    int Range(int min, int max);

    static Random& Global();

private:
    std::uint64_t state_[4] = {};
};

}  // namespace engine
