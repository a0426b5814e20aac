#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "support/TestPictures.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> events;
};

GameRun RunGame(const std::string& args) {
    GameRun run;
    // Arguments that start with "env" carry their own program.
    const std::string program = args.starts_with("env ") ? "" : std::string(BM_EXECUTABLE) + " ";
    const std::string command = program + args + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) run.events.push_back(nlohmann::json::parse(line));
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> Summary(const GameRun& run) {
    std::vector<std::string> out;
    for (const auto& e : run.events) {
        const std::string kind = e.at("event");
        if (kind == "scene_loaded") out.push_back("load " + std::to_string(e.at("index").get<int>()));
        if (kind == "state") out.push_back(e.at("from").get<std::string>() + ">" + e.at("to").get<std::string>());
    }
    return out;
}

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("brindlemoor-exe-" + std::to_string(getpid()) + "-" + test->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ExecutableTest, TwoHeadlessRunsOnOneDataDirectory) {
    const std::string args = "--headless --events --frames 900 --seed 7 --data-dir " + dir.string();
    const GameRun first = RunGame(args);
    EXPECT_EQ(first.exitCode, 0);
    // The first location's level goes on to its opening encounter.
    EXPECT_EQ(Summary(first), (std::vector<std::string>{"load 0", "load 1", "load 2", "load 3", "INITIALIZING>GAME_ON",
                                                         "GAME_ON>GAME_ON", "GAME_ON>ENCOUNTER"}));
    for (const auto& e : first.events) EXPECT_TRUE(e.contains("frame")) << e.dump();
    {
        engine::SqlitePreferences store(dir / engine::kPreferencesFileName);
        EXPECT_EQ(store.GetInt("IntroShown", 0), 1);
    }
    const GameRun second = RunGame(args);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(Summary(second), (std::vector<std::string>{"load 0", "load 2", "load 3", "INITIALIZING>MAIN_MENU",
                                                          "MAIN_MENU>MAIN_MENU"}));
}

TEST_F(ExecutableTest, UntilStopsAtTheStateAndReportsWhenItNeverCame) {
    const GameRun reached = RunGame("--headless --events --until GAME_ON --frames 2000 --data-dir " + dir.string());
    EXPECT_EQ(reached.exitCode, 0);
    ASSERT_FALSE(reached.events.empty());
    EXPECT_EQ(reached.events.back().at("event"), "scene_unloaded") << "the game shuts down right after the state";
    EXPECT_EQ(Summary(reached).back(), "INITIALIZING>GAME_ON");

    EXPECT_EQ(RunGame("--headless --until SHOP --frames 200 --data-dir " + dir.string()).exitCode, 3);
    EXPECT_EQ(RunGame("--headless --frames nine").exitCode, 2);
}

TEST_F(ExecutableTest, ScreenshotDrawsTheFrameIntoAPngWithoutADisplay) {
    const auto shot = dir / "frame.png";
    // No display at all: the picture is drawn offscreen in software.
    const GameRun run = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(BM_EXECUTABLE) +
                                " --headless --frames 120 --seed 3 --data-dir " + dir.string() + " --screenshot " +
                                shot.string());
    EXPECT_EQ(run.exitCode, 0);
    const testsupport::Picture picture = testsupport::LoadPng(shot);
    EXPECT_EQ(picture.w, 1280);
    EXPECT_EQ(picture.h, 720);

    EXPECT_EQ(RunGame("--headless --frames 5 --data-dir " + dir.string() + " --screenshot " +
                      (dir / "no-such-folder" / "x.png").string())
                  .exitCode,
              5)
        << "a picture that cannot be written";
    EXPECT_EQ(RunGame("--headless --screenshot x.png").exitCode, 2);
}

// The autopilot's lines of a run, as they were printed.
std::vector<std::string> AutopilotLines(const GameRun& run) {
    std::vector<std::string> out;
    for (const auto& e : run.events) {
        const std::string kind = e.at("event");
        if (kind == "location_start" || kind == "location_end" || kind == "wave_start" || kind == "hero_death")
            out.push_back(e.dump());
    }
    return out;
}

TEST_F(ExecutableTest, TheAutopilotWinsThreeLocationsAndPlaysTheSameOnACopyWithTheSameSeed) {
    const GameRun run = RunGame("--headless --autoplay --locations 3 --events --seed 11 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0);
    std::vector<int> starts;
    std::vector<std::string> outcomes;
    for (const auto& e : run.events) {
        if (e.at("event") == "location_start") starts.push_back(e.at("location"));
        if (e.at("event") == "location_end") {
            outcomes.push_back(e.at("outcome"));
            EXPECT_GE(e.at("waves").get<int>(), 1) << e.dump();
        }
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"won", "won", "won"}));
    ASSERT_FALSE(run.events.empty());
    const auto states = Summary(run);
    EXPECT_EQ(std::count(states.begin(), states.end(), "LEVEL_FINISHED>MAIN_MENU"), 3);
    EXPECT_EQ(states.back(), "MAIN_MENU>MAIN_MENU") << "it stops in the menu, once it is shown";

    // Two copies of the played store, each played on with the same seed.
    const auto copyA = dir / "a";
    const auto copyB = dir / "b";
    for (const auto& copy : {copyA, copyB}) {
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(dir / engine::kPreferencesFileName, copy / engine::kPreferencesFileName);
    }
    const GameRun a = RunGame("--headless --autoplay --locations 2 --events --seed 5 --data-dir " + copyA.string());
    const GameRun b = RunGame("--headless --autoplay --locations 2 --events --seed 5 --data-dir " + copyB.string());
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(b.exitCode, 0);
    ASSERT_FALSE(AutopilotLines(a).empty());
    const auto firstLine = nlohmann::json::parse(AutopilotLines(a).front());
    EXPECT_EQ(firstLine.at("event"), "location_start");
    EXPECT_EQ(firstLine.at("location"), 4) << "the copy plays on from the saved story";
    EXPECT_EQ(AutopilotLines(a), AutopilotLines(b));
    std::vector<std::string> allA, allB;
    for (const auto& e : a.events) allA.push_back(e.dump());
    for (const auto& e : b.events) allB.push_back(e.dump());
    EXPECT_EQ(allA, allB) << "every line alike, saves and states too";
}

TEST_F(ExecutableTest, TheAutopilotsFlagsAreChecked) {
    EXPECT_EQ(RunGame("--headless --locations 2").exitCode, 2) << "--locations belongs to --autoplay";
    EXPECT_EQ(RunGame("--headless --autoplay --locations 0").exitCode, 2);
    // Out of frames before the location is won.
    EXPECT_EQ(RunGame("--headless --autoplay --frames 300 --data-dir " + dir.string()).exitCode, 3);
}

}  // namespace
