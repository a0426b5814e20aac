#include "engine/window/TurnPixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positions in whole numbers: 2^-40 of a pixel.
constexpr int kFraction = 40;
constexpr std::int64_t kOne = std::int64_t{1} << kFraction;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Narrows [from, to) to the x with lo <= f0 + x * d < hi.
void Within(std::int64_t f0, std::int64_t d, std::int64_t lo, std::int64_t hi, std::int64_t& from, std::int64_t& to) {
    if (d == 0) {
        if (f0 < lo || f0 >= hi) to = from;
        return;
    }
    if (d > 0) {
        from = std::max(from, -FloorDiv(f0 - lo, d));  // ceil((lo - f0) / d)
        to = std::min(to, FloorDiv(hi - 1 - f0, d) + 1);
    } else {
        from = std::max(from, FloorDiv(f0 - hi, -d) + 1);
        to = std::min(to, FloorDiv(f0 - lo, -d) + 1);
    }
}

// Whether f0 + x * d comes nearer than `near` to `edge` for an x in [0, n).
bool Nears(std::int64_t f0, std::int64_t d, std::int64_t edge, std::int64_t near, int n) {
    std::int64_t from = 0, to = n;
    Within(f0, d, edge - near + 1, edge + near, from, to);
    return from < to;
}

// Row `y` as the position stepped in doubles gives it, pixel by pixel.
void StepRow(const std::uint32_t* src, int srcPitch, int w, int h, double c, double s, bool mirrorX, bool mirrorY,
             std::uint32_t* row, int y, int tw, int th) {
    const double dy = y + 0.5 - th * 0.5, dx0 = 0.5 - tw * 0.5;
    double sx = dx0 * c + dy * s + w * 0.5, sy = -dx0 * s + dy * c + h * 0.5;
    for (int x = 0; x < tw; ++x, sx += c, sy -= s) {
        // (Truncation is the floor here: whatever lies left of or above 0 is outside.)
        const int u = static_cast<int>(sx), v = static_cast<int>(sy);
        if (sx < 0 || sy < 0 || u >= w || v >= h) {
            row[x] = 0;
            continue;
        }
        const int pu = mirrorX ? w - 1 - u : u, pv = mirrorY ? h - 1 - v : v;
        row[x] = src[static_cast<std::ptrdiff_t>(pv) * srcPitch + pu];
    }
}

}  // namespace

void TurnPixels(const std::uint32_t* src, int srcPitch, int w, int h, double c, double s, int mirror,
                std::uint32_t* out, int outPitch, int tw, int th, TurnedReach* reach) {
    const bool mirrorX = (mirror & 1) != 0, mirrorY = (mirror & 2) != 0;
    // How far the whole numbers may stray from the doubles along a row: each double step
    // rounds by half a unit in the last place of the largest position, each whole-number
    // step by half a unit, and the start once more. A position nearer than that to a
    // pixel's edge could fall either way.
    const double largest = static_cast<double>(tw) + th + w + h;
    const double ulp = std::ldexp(1.0, std::ilogb(largest) - 52) * static_cast<double>(kOne);
    const double stray = (tw + 1.0) * (0.5 * ulp + 0.5) + 1.0;
    const std::int64_t near = static_cast<std::int64_t>(4 * stray) + 4;
    const bool whole = largest < (1 << 20) && near < kOne / 1024;
    const std::int64_t dx = std::llround(c * static_cast<double>(kOne)), dyStep = std::llround(-s * static_cast<double>(kOne));
    const std::int64_t wEdge = static_cast<std::int64_t>(w) * kOne, hEdge = static_cast<std::int64_t>(h) * kOne;
    const std::int64_t mx = mirrorX ? -1 : 0, my = mirrorY ? -1 : 0;
    for (int y = 0; y < th; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        bool stepped = !whole;
        std::int64_t from = 0, to = tw;
        if (whole) {
            const double dy = y + 0.5 - th * 0.5, dx0 = 0.5 - tw * 0.5;
            const double sx = dx0 * c + dy * s + w * 0.5, sy = -dx0 * s + dy * c + h * 0.5;
            const std::int64_t fx0 = std::llround(sx * static_cast<double>(kOne)), fy0 = std::llround(sy * static_cast<double>(kOne));
            stepped = Nears(fx0, dx, 0, near, tw) || Nears(fx0, dx, wEdge, near, tw) || Nears(fy0, dyStep, 0, near, tw) ||
                      Nears(fy0, dyStep, hEdge, near, tw);
            if (!stepped) {
                Within(fx0, dx, 0, wEdge, from, to);
                Within(fy0, dyStep, 0, hEdge, from, to);
                if (from >= to) from = to = 0;
                std::fill(row, row + from, 0u);
                std::fill(row + to, row + tw, 0u);
                std::int64_t fx = fx0 + from * dx, fy = fy0 + from * dyStep;
                // A position within `near` of a pixel's edge (its fraction below 2 * near
                // once `near` is added) sends the row to the doubles.
                std::uint64_t closest = ~std::uint64_t{0};
                for (std::int64_t x = from; x < to; ++x, fx += dx, fy += dyStep) {
                    closest = std::min(closest, static_cast<std::uint64_t>((fx + near) & (kOne - 1)));
                    closest = std::min(closest, static_cast<std::uint64_t>((fy + near) & (kOne - 1)));
                    const std::int64_t u = fx >> kFraction, v = fy >> kFraction;
                    const std::int64_t pu = (u ^ mx) + (mx & w), pv = (v ^ my) + (my & h);
                    row[x] = src[pv * srcPitch + pu];
                }
                stepped = closest < static_cast<std::uint64_t>(2 * near);
            }
        }
        if (stepped) {
            StepRow(src, srcPitch, w, h, c, s, mirrorX, mirrorY, row, y, tw, th);
            from = 0;
            to = tw;
        }
        if (reach) reach[y] = {static_cast<int>(from), static_cast<int>(to)};
    }
}

}  // namespace engine
