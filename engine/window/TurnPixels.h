#pragma once

#include <cstdint>

namespace engine {

// Where a row of a turned picture can show anything: [from, to); outside it every pixel is 0.
struct TurnedReach {
    int from = 0, to = 0;
};

// Turns the `w` x `h` 32-bit picture `src` (`srcPitch` pixels a row) about its centre into
// `out` (`tw` x `th`, `outPitch` pixels a row), both centres on each other. `c` and `s` are
// the cosine and sine of the turn. `mirror` bit 1 mirrors the picture left to right, bit 2
// top to bottom, before it is turned. Each pixel of `out` takes the picture's pixel under its
// centre turned back (nearest), or 0 where that lies outside the picture; every pixel of
// `out` is written. With `reach` (`th` of them), each row's stretch that can hold the
// picture's pixels is given.
//
// The pixels are those of stepping each row's source position pixel by pixel in doubles;
// they are found in whole numbers instead, and a row where the two could part (a position
// within a hair of a pixel's edge: turns by quarter turns, mostly) is stepped in doubles.
void TurnPixels(const std::uint32_t* src, int srcPitch, int w, int h, double c, double s, int mirror,
                std::uint32_t* out, int outPitch, int tw, int th, TurnedReach* reach);

}  // namespace engine
