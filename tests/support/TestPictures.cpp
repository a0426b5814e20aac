/*
 * Writes and reads the small media files of the tests. Pictures go through SDL surfaces in RGBA32,
 * whose bytes lie in the order red, green, blue, alpha on every machine. Sounds are built as a
 * list of 16-bit samples, to which each note is appended, and then written behind a WAV header
 * made by hand. Failures come back as false or as an empty picture.
 */
#include "support/TestPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <vector>

namespace testsupport {

std::filesystem::path UniqueTempDir(const std::string& testName) {
    auto dir = std::filesystem::temp_directory_path() /
               ("brindlemoor-" + testName + "-" + std::to_string(static_cast<long>(getpid())));
    // A folder left by an earlier process with the same ID would mix old files in. A second call
    // with the same name in one process therefore also empties the first folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

bool WriteWhitePng(const std::filesystem::path& file, int side, bool leftHalfOnly) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Rows are stepped by the pitch, which may be larger than side * 4 because SDL can pad
            // them.
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // With an odd side the middle column is transparent: side 5 gives white in columns 0
            // and 1 only.
            const bool on = !leftHalfOnly || x < side / 2;
            px[0] = px[1] = px[2] = 255;
            px[3] = on ? 255 : 0;
        }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

namespace {
// WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void Put16(std::ofstream& out, std::uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

namespace {
bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk and 8
    // for the data header make 36. With 100 samples, 200 bytes, it is 236.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two bytes, so 22050 samples give 44100.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (std::int16_t v : samples) Put16(out, static_cast<std::uint16_t>(v));
    return static_cast<bool>(out);
}

// A sine note that fades out over its length, so notes never click against each other.
void AddNote(std::vector<std::int16_t>& samples, double frequency, double seconds, int sampleRate) {
    // The fraction is dropped: 0.1 s at 11025 is 1102 samples.
    const auto count = static_cast<std::size_t>(seconds * sampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(count);
        // The factor 0.4 keeps the peak near 13107, well inside the 16-bit range.
        samples.push_back(static_cast<std::int16_t>(std::lround(std::sin(2 * M_PI * frequency * t) * 0.4 * fade * 32767)));
    }
}
}  // namespace

bool WriteToneWav(const std::filesystem::path& file, double frequency, double seconds, int sampleRate) {
    std::vector<std::int16_t> samples;
    AddNote(samples, frequency, seconds, sampleRate);
    return WriteWav(file, samples, sampleRate);
}

bool WriteTuneWav(const std::filesystem::path& file, const std::vector<double>& notes, double noteSeconds, int sampleRate) {
    std::vector<std::int16_t> samples;
    for (double n : notes) AddNote(samples, n, noteSeconds, sampleRate);
    return WriteWav(file, samples, sampleRate);
}

Picture LoadPng(const std::filesystem::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    // PNGs load in various pixel formats; after the conversion the loop can rely on four bytes per
    // pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return picture;
    picture.w = s->w;
    picture.h = s->h;
    picture.pixels.reserve(static_cast<std::size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // Packed by shifts, so opaque red is 0xFF0000FF whatever the machine's byte order.
            // Going row by row matches the y * w + x index of At.
            picture.pixels.push_back((std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) |
                                     (std::uint32_t{px[2]} << 8) | px[3]);
        }
    SDL_FreeSurface(s);
    return picture;
}

}  // namespace testsupport
