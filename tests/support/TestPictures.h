#pragma once
// Small files for the drawing and sound tests: pictures written as PNG, tones written as WAV,
// and a per-process temporary folder to hold them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A folder unique to this process and test, removed by the caller.
std::filesystem::path UniqueTempDir(const std::string& testName);

// A square PNG of `side` pixels: opaque white, or with `leftHalfOnly` white on the left half
// and transparent on the right, so that a mirror shows.
bool WriteWhitePng(const std::filesystem::path& file, int side, bool leftHalfOnly = false);

// A mono 16-bit WAV of a sine tone that fades out at its end.
bool WriteToneWav(const std::filesystem::path& file, double frequency, double seconds, int sampleRate = 22050);
// A mono 16-bit WAV of notes played one after the other, each `noteSeconds` long.
bool WriteTuneWav(const std::filesystem::path& file, const std::vector<double>& notes, double noteSeconds,
                  int sampleRate = 11025);

// A PNG read back: its size and its pixels as 0xRRGGBBAA (empty when it cannot be read).
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * w + x)); }
    // Red, green and blue of a pixel, 0 to 255 each.
    int R(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }
    int G(int x, int y) const { return static_cast<int>((At(x, y) >> 16) & 0xff); }
    int B(int x, int y) const { return static_cast<int>((At(x, y) >> 8) & 0xff); }
};
Picture LoadPng(const std::filesystem::path& file);

}  // namespace testsupport
