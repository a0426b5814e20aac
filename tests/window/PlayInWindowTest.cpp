// The real game in its window on a display (Xvfb in CI): the autopilot plays the first story
// location through to the loot window and back to the menu, stepped at 60 a second by the
// window's clock rather than as fast as headless.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "support/TestPictures.h"

namespace {

TEST(PlayInWindowTest, TheAutopilotWinsTheFirstLocationInTheWindowAtSixtyStepsASecond) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display and no xvfb-run: the window cannot be shown here";
    const auto dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const auto errors = dir / "stderr.txt";
    // Headless, the first location is won and the menu is back by about frame 1,600; the
    // limit leaves room without letting a stuck run go on for minutes.
    // In the sanitizer build the window's display drivers, which SDL loads and unloads itself,
    // leave allocations no suppression can name (their module is gone by the report); the
    // game's own leaks are checked by the tests that run it in-process and headless.
    const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(BM_EXECUTABLE) +
                                " --autoplay --locations 1 --events --frames 2400 --seed 11 --data-dir " +
                                dir.string() + " 2>" + errors.string();
    const auto started = std::chrono::steady_clock::now();
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    long long endFrame = -1;
    std::string outcome;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        const auto e = nlohmann::json::parse(line);
        if (e.at("event") == "location_end") {
            endFrame = e.at("frame");
            outcome = e.at("outcome");
        }
    }
    const int status = pclose(pipe);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(said.find("running headless"), std::string::npos) << "the window did not open: " << said;
    EXPECT_EQ(outcome, "won");
    ASSERT_GT(endFrame, 0);
    // Paced by the window's clock, the frames up to the location's end take at least their
    // time at 60 a second (a slow machine only makes it longer).
    EXPECT_GE(seconds, 0.9 * static_cast<double>(endFrame) / 60.0) << "frames ran faster than the window's clock";
}

}  // namespace
