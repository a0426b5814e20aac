// Writes the game's own small sound clips into assets/sounds: a tap and a short menu tune.
// Run by hand when the sounds change; the files it writes are kept with the assets.
//   make_sounds <assets folder>

#include <cstdio>
#include <filesystem>

#include "support/TestPictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path sounds = std::filesystem::path(argv[1]) / "sounds";
    std::filesystem::create_directories(sounds);
    bool ok = testsupport::WriteToneWav(sounds / "tap.wav", 1320, 0.06);
    ok = testsupport::WriteToneWav(sounds / "coin.wav", 1760, 0.12) && ok;
    ok = testsupport::WriteTuneWav(sounds / "menu_theme.wav", {392, 440, 523.25, 440, 392, 329.63, 349.23, 392}, 0.35) && ok;
    return ok ? 0 : 1;
}
