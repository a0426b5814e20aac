#include "engine/window/TurnPixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positions in whole numbers: 2^-40 of a pixel.
constexpr int kFraction = 40;
constexpr std::int64_t kOne = std::int64_t{1} << kFraction;

// The floor of `v` (at least -2), without a call.
std::int64_t FloorOf(double v) {
    return static_cast<std::int64_t>(v + 2.0) - 2;
}

// Narrows [from, to) to the x with lo <= f0 + x * d < hi (`inverse` is 1 / d): found in
// doubles, then set right to the pixel in whole numbers.
void Within(std::int64_t f0, std::int64_t d, double inverse, std::int64_t lo, std::int64_t hi, std::int64_t& from,
            std::int64_t& to) {
    auto inside = [&](std::int64_t x) {
        const std::int64_t f = f0 + x * d;
        return f >= lo && f < hi;
    };
    if (d == 0) {
        if (!inside(0)) to = from;
        return;
    }
    double a = static_cast<double>(lo - f0) * inverse, b = static_cast<double>(hi - f0) * inverse;
    if (a > b) std::swap(a, b);
    const double low = static_cast<double>(from) - 1, high = static_cast<double>(to) + 1;
    a = std::clamp(a, low, high);
    std::int64_t first = FloorOf(a);
    if (static_cast<double>(first) < a) ++first;
    std::int64_t last = FloorOf(std::clamp(b, low, high)) + 1;
    first = std::clamp(first, from, to);
    last = std::clamp(last, first, to);
    while (first < last && !inside(first)) ++first;
    while (first > from && inside(first - 1)) --first;
    while (last > first && !inside(last - 1)) --last;
    while (last < to && inside(last)) ++last;
    from = first;
    to = std::max(first, last);
}

// Whether f + x * d comes nearer than `near` to a whole pixel for an x in [0, n) (or
// perhaps a little farther: the answer errs only towards yes). The fraction's upper 32 bits
// are stepped on their own, as lanes that are cheap to test side by side.
bool NearsWhole(std::int64_t f, std::int64_t d, std::int64_t near, int n) {
    // Stepping the upper bits alone loses the carries out of the 8 below: the bits stepped
    // lag those of the position by up to one a step, so the test allows for n more.
    // (Both sides are shifted by half the range to compare them as signed numbers, which
    // side-by-side lanes do at once.)
    const auto count = static_cast<std::uint32_t>(n), half = std::uint32_t{1} << 31;
    std::uint32_t bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(f + near) >> 8) + count + half;
    const auto step = static_cast<std::uint32_t>(static_cast<std::uint64_t>(d) >> 8);
    const auto limit = static_cast<std::int32_t>(static_cast<std::uint32_t>((2 * near) >> 8) + 1 + count + half);
    int found = 0;
    for (int x = 0; x < n; ++x, bits += step) found |= static_cast<std::int32_t>(bits) < limit;
    return found != 0;
}

// Whether f0 + x * d comes nearer than `near` to `edge` for an x in [0, n) (`inverse` is
// 1 / d; the answer errs only towards yes).
bool NearsEdge(std::int64_t f0, std::int64_t d, double inverse, std::int64_t edge, std::int64_t near, int n) {
    if (n <= 0) return false;
    if (d < 4 * near && d > -4 * near) {
        // Hardly moving along the row (a quarter turn): anywhere between its ends.
        const std::int64_t last = f0 + (n - 1) * d;
        return edge > std::min(f0, last) - near && edge < std::max(f0, last) + near;
    }
    // Moving by more than 4 * near a pixel, only the pixels either side of the crossing can.
    const double at = std::clamp(static_cast<double>(edge - f0) * inverse, -2.0, n + 1.0);
    const std::int64_t crossing = FloorOf(at);
    for (std::int64_t x = std::max<std::int64_t>(0, crossing - 1); x <= std::min<std::int64_t>(n - 1, crossing + 2); ++x) {
        const std::int64_t apart = f0 + x * d - edge;
        if (apart < near && apart > -near) return true;
    }
    return false;
}

// Copies the `n` pixels under positions (fu, fv) stepped by (du, dv), all inside the picture.
void CopyRun(const std::uint32_t* src, std::ptrdiff_t srcPitch, std::uint32_t* at, int n, std::int64_t fu, std::int64_t fv,
             std::int64_t du, std::int64_t dv) {
    for (int x = 0; x < n; ++x, fu += du, fv += dv) at[x] = src[(fv >> kFraction) * srcPitch + (fu >> kFraction)];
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
    // step by half a unit, and the start (cut to a whole number) by a unit. A position
    // nearer than that to a pixel's edge could fall either way.
    const double largest = static_cast<double>(tw) + th + w + h;
    const double ulp = std::ldexp(1.0, std::ilogb(largest) - 52) * static_cast<double>(kOne);
    const double stray = (tw + 1.0) * (0.5 * ulp + 0.5) + 2.0;
    const std::int64_t near = static_cast<std::int64_t>(4 * stray) + 4;
    const bool whole = largest < (1 << 20) && near < kOne / 1024;
    const std::int64_t dx = std::llround(c * static_cast<double>(kOne)), dyStep = std::llround(-s * static_cast<double>(kOne));
    const double inverseX = dx ? 1.0 / static_cast<double>(dx) : 0, inverseY = dyStep ? 1.0 / static_cast<double>(dyStep) : 0;
    const std::int64_t wEdge = static_cast<std::int64_t>(w) * kOne, hEdge = static_cast<std::int64_t>(h) * kOne;
    for (int y = 0; y < th; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        bool stepped = !whole;
        std::int64_t from = 0, to = tw;
        if (whole) {
            const double dy = y + 0.5 - th * 0.5, dx0 = 0.5 - tw * 0.5;
            const double sx = dx0 * c + dy * s + w * 0.5, sy = -dx0 * s + dy * c + h * 0.5;
            const auto fx0 = static_cast<std::int64_t>(sx * static_cast<double>(kOne)), fy0 = static_cast<std::int64_t>(sy * static_cast<double>(kOne));
            // A position within `near` of the picture's edges anywhere along the row, or of
            // a pixel's edge inside it, sends the row to the doubles.
            stepped = NearsEdge(fx0, dx, inverseX, 0, near, tw) || NearsEdge(fx0, dx, inverseX, wEdge, near, tw) ||
                      NearsEdge(fy0, dyStep, inverseY, 0, near, tw) || NearsEdge(fy0, dyStep, inverseY, hEdge, near, tw);
            if (!stepped) {
                Within(fx0, dx, inverseX, 0, wEdge, from, to);
                Within(fy0, dyStep, inverseY, 0, hEdge, from, to);
                if (from >= to) from = to = 0;
            }
            const std::int64_t fx = fx0 + from * dx, fy = fy0 + from * dyStep;
            const int n = static_cast<int>(to - from);
            stepped = stepped || NearsWhole(fx, dx, near, n) || NearsWhole(fy, dyStep, near, n);
            if (!stepped) {
                std::fill(row, row + from, 0u);
                std::fill(row + to, row + tw, 0u);
                // Away from the edges, the mirrored pixel is the one under the position
                // measured from the other side.
                std::int64_t fu = mirrorX ? wEdge - fx : fx, fv = mirrorY ? hEdge - fy : fy;
                const std::int64_t du = mirrorX ? -dx : dx, dv = mirrorY ? -dyStep : dyStep;
                CopyRun(src, srcPitch, row + from, n, fu, fv, du, dv);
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
