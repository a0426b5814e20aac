/*
 * Draws the loaded scenes to a temporary PNG, reads it back and counts the distinct pixel values,
 * so a screen of one flat colour gives 1. The backend opened by the first call serves the later
 * ones until Reset drops it.
 */
#include "support/SceneColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/TestPictures.h"

namespace testsupport {

std::size_t SceneColours::Shoot(const engine::SceneManager& scenes, const std::string& name) {
    if (!backend_) {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        std::string error;
        backend_ = engine::SdlBackend::Open(options, error);
        EXPECT_TRUE(backend_) << error;
        // The failed check above does not stop the test, so 0 is returned; the next call tries to
        // open again.
        if (!backend_) return 0;
    }
    const auto dir = UniqueTempDir(name);
    const auto file = dir / name;
    EXPECT_TRUE(backend_->SaveScreenshot(scenes, file.string()));
    if (const char* keep = std::getenv("BM_SCREENSHOT_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
    const Picture picture = LoadPng(file);
    std::filesystem::remove_all(dir);
    std::vector<std::uint32_t> colours = picture.pixels;
    std::sort(colours.begin(), colours.end());
    // unique only merges neighbours, hence the sort: A B A is sorted to A A B and gives 2. An
    // unreadable picture gives 0.
    return static_cast<std::size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

}  // namespace testsupport
