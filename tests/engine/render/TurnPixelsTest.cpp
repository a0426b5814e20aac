// Turned copies of pictures: each pixel is the picture's pixel under its centre turned back,
// exactly as stepping the position pixel by pixel in doubles gives it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/window/TurnPixels.h"

using namespace engine;

namespace {

// Every pixel as the position stepped along the row in doubles lands.
void SteppedTurn(const std::vector<std::uint32_t>& src, int w, int h, double c, double s, int mirror,
                 std::vector<std::uint32_t>& out, int tw, int th) {
    out.assign(static_cast<std::size_t>(tw) * th, 0xdeadbeefu);
    for (int y = 0; y < th; ++y) {
        const double dy = y + 0.5 - th * 0.5, dx0 = 0.5 - tw * 0.5;
        double sx = dx0 * c + dy * s + w * 0.5, sy = -dx0 * s + dy * c + h * 0.5;
        for (int x = 0; x < tw; ++x, sx += c, sy -= s) {
            std::uint32_t& p = out[static_cast<std::size_t>(y) * tw + x];
            int u = static_cast<int>(sx), v = static_cast<int>(sy);
            if (sx < 0 || sy < 0 || u >= w || v >= h) {
                p = 0;
                continue;
            }
            if (mirror & 1) u = w - 1 - u;
            if (mirror & 2) v = h - 1 - v;
            p = src[static_cast<std::size_t>(v) * w + u];
        }
    }
}

// The box a turned picture gets: grown evenly on both sides to hold the turn.
void TurnedBox(int w, int h, double c, double s, int& tw, int& th) {
    const double boxW = std::fabs(w * c) + std::fabs(h * s), boxH = std::fabs(w * s) + std::fabs(h * c);
    const int gx = static_cast<int>(std::ceil((boxW - w) * 0.5 - 1e-6)), gy = static_cast<int>(std::ceil((boxH - h) * 0.5 - 1e-6));
    tw = std::max(1, w + 2 * gx);
    th = std::max(1, h + 2 * gy);
}

// A picture whose every pixel differs from every other (alpha included), so that any pixel
// taken from the wrong place shows.
std::vector<std::uint32_t> Numbered(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = 0x01000000u * static_cast<std::uint32_t>(i % 251 + 1) + static_cast<std::uint32_t>(i);
    return p;
}

struct Mismatch {
    int count = 0;
    int firstX = -1, firstY = -1;
};

// Turns `src` both ways; also checks that nothing shows outside the rows' reach.
Mismatch Compare(const std::vector<std::uint32_t>& src, int w, int h, double degrees, int mirror, int tw, int th,
                 int& outsideReach) {
    const double a = degrees * 0.017453292519943295, c = std::cos(a), s = std::sin(a);
    std::vector<std::uint32_t> expected;
    SteppedTurn(src, w, h, c, s, mirror, expected, tw, th);
    // A pitch wider than the row: what lies past the row's end must stay untouched.
    const int pitch = tw + 3;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * th, 0xdeadbeefu);
    std::vector<TurnedReach> reach(static_cast<std::size_t>(th));
    TurnPixels(src.data(), w, w, h, c, s, mirror, out.data(), pitch, tw, th, reach.data());
    Mismatch m;
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const std::uint32_t got = out[static_cast<std::size_t>(y) * pitch + x];
            const std::uint32_t want = x < tw ? expected[static_cast<std::size_t>(y) * tw + x] : 0xdeadbeefu;
            if (got != want && m.count++ == 0) {
                m.firstX = x;
                m.firstY = y;
            }
            const TurnedReach& r = reach[static_cast<std::size_t>(y)];
            if (x < tw && got != 0 && (x < r.from || x >= r.to)) ++outsideReach;
        }
    }
    return m;
}

}  // namespace

// Every step of half a degree around the circle, mirrored each way, over pictures wide, tall,
// square, of odd and even sides (a quarter turn of one whose sides differ by an odd number
// puts pixel centres right on the picture's edges), and a single pixel.
TEST(TurnPixelsTest, EveryHalfDegreeStepGivesTheSteppedPixels) {
    const int sizes[][2] = {{1, 1}, {1, 6}, {7, 1}, {10, 10}, {11, 20}, {20, 11}, {13, 13}, {33, 8}, {24, 41}};
    int wrong = 0, outsideReach = 0;
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const std::vector<std::uint32_t> src = Numbered(w, h);
        for (int step = -10; step < 730; ++step) {
            const double degrees = step * 0.5;
            const double a = degrees * 0.017453292519943295;
            int tw = 0, th = 0;
            TurnedBox(w, h, std::cos(a), std::sin(a), tw, th);
            for (int mirror = 0; mirror < 4; ++mirror) {
                const Mismatch m = Compare(src, w, h, degrees, mirror, tw, th, outsideReach);
                if (m.count && wrong++ < 5)
                    ADD_FAILURE() << w << "x" << h << " turned " << degrees << " mirror " << mirror << ": " << m.count
                                  << " pixels differ, first at (" << m.firstX << ", " << m.firstY << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(outsideReach, 0);
}

// Turns that are not whole steps, into boxes larger or smaller than the turn needs and of
// either parity, and a picture as large as those that are turned.
TEST(TurnPixelsTest, AnyTurnIntoAnyBoxGivesTheSteppedPixels) {
    std::mt19937 random(16);
    std::uniform_real_distribution<double> turn(-400.0, 400.0);
    std::uniform_int_distribution<int> side(1, 70), grow(-6, 9);
    int wrong = 0, outsideReach = 0;
    for (int i = 0; i < 1500; ++i) {
        const int w = side(random), h = side(random);
        const double degrees = i % 10 == 0 ? 90.0 * (i / 10 % 5) : turn(random);
        const double a = degrees * 0.017453292519943295;
        int tw = 0, th = 0;
        TurnedBox(w, h, std::cos(a), std::sin(a), tw, th);
        tw = std::max(1, tw + grow(random));
        th = std::max(1, th + grow(random));
        const Mismatch m = Compare(Numbered(w, h), w, h, degrees, i % 4, tw, th, outsideReach);
        if (m.count && wrong++ < 5)
            ADD_FAILURE() << w << "x" << h << " into " << tw << "x" << th << " turned " << degrees << " mirror " << i % 4
                          << ": " << m.count << " pixels differ, first at (" << m.firstX << ", " << m.firstY << ")";
    }
    for (const double degrees : {0.0, 37.5, 90.0, 211.0}) {
        const int w = 300, h = 200;
        const double a = degrees * 0.017453292519943295;
        int tw = 0, th = 0;
        TurnedBox(w, h, std::cos(a), std::sin(a), tw, th);
        wrong += Compare(Numbered(w, h), w, h, degrees, 1, tw, th, outsideReach).count != 0;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(outsideReach, 0);
}
