/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, the
 * lines it prints and the preference store in its data directory. RunGame parses what is printed
 * as JSON events, while RunLines keeps the raw text that the narration checks need. The tests work
 * in a temporary directory of their own; some write a saved state there first, and some run the
 * game again to see it go on from what an earlier run saved. The exit codes expected are 0 for
 * success, 2 for refused arguments, 3 for a goal not reached in the frames given, 5 for a picture
 * that cannot be written and 6 for a data folder already in use.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "engine/platform/Preferences.h"
#include "support/TestPictures.h"

namespace {

// An exitCode of -1 means that the game could not be started or did not exit normally. The events
// keep the order in which they were printed.
struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> events;
};

// The command goes through the shell, which splits the arguments at spaces. A line that is not
// JSON makes the parser throw and so fails the test, which is why runs with --narrate go through
// RunLines instead.
GameRun RunGame(const std::string& args) {
    GameRun run;
    // Arguments that start with "env" carry their own program.
    const std::string program = args.starts_with("env ") ? "" : std::string(BM_EXECUTABLE) + " ";
    // Messages on stderr are dropped here, so the pipe carries stdout alone.
    const std::string command = program + args + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // An event line has to fit in 4095 characters, since fgets hands out a longer one in pieces
    // that do not parse.
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) run.events.push_back(nlohmann::json::parse(line));
    // pclose waits for the process and returns a wait status, from which the exit code still has
    // to be taken.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Boils a run down to its scene loads and state changes, in order, as in "load 2" or
// "INITIALIZING>GAME_ON". Other kinds of event are left out, so a test can compare the whole
// course of a run without naming its saves or frames.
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
    // The directory is made for the running test, so no test starts from the store another one
    // left.
    void SetUp() override {
        dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// Both runs get the same arguments, so what differs between them comes from the data directory
// alone: the first passes through scene 1 and goes straight into the game, the second leaves scene
// 1 out and stops in the main menu.
TEST_F(ExecutableTest, TwoHeadlessRunsOnOneDataDirectory) {
    // The first run plays the intro's story whole (about 25 s) before the loading scene.
    const std::string args = "--headless --events --frames 2700 --seed 7 --data-dir " + dir.string();
    const GameRun first = RunGame(args);
    EXPECT_EQ(first.exitCode, 0);
    // The first location's level goes on to its opening encounter.
    EXPECT_EQ(Summary(first), (std::vector<std::string>{"load 0", "load 1", "load 2", "load 3", "INITIALIZING>GAME_ON",
                                                         "GAME_ON>GAME_ON", "GAME_ON>ENCOUNTER"}));
    for (const auto& e : first.events) EXPECT_TRUE(e.contains("frame")) << e.dump();
    {
        // The block closes the store again before the second run opens the same file.
        engine::SqlitePreferences store(dir / engine::kPreferencesFileName);
        EXPECT_EQ(store.GetInt("IntroShown", 0), 1);
    }
    const GameRun second = RunGame(args);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(Summary(second), (std::vector<std::string>{"load 0", "load 2", "load 3", "INITIALIZING>MAIN_MENU",
                                                          "MAIN_MENU>MAIN_MENU"}));
}

// Tells three endings apart: the state came (0), the frames ran out before it came (3), and the
// frame count was no number, so nothing was played (2).
TEST_F(ExecutableTest, UntilStopsAtTheStateAndReportsWhenItNeverCame) {
    const GameRun reached = RunGame("--headless --events --until GAME_ON --frames 2000 --data-dir " + dir.string());
    EXPECT_EQ(reached.exitCode, 0);
    ASSERT_FALSE(reached.events.empty());
    EXPECT_EQ(reached.events.back().at("event"), "scene_unloaded") << "the game shuts down right after the state";
    // The awaited state must be the last change reported. Without --until the same start goes on
    // to "GAME_ON>ENCOUNTER", as the test above expects.
    EXPECT_EQ(Summary(reached).back(), "INITIALIZING>GAME_ON");

    EXPECT_EQ(RunGame("--headless --until SHOP --frames 200 --data-dir " + dir.string()).exitCode, 3);
    EXPECT_EQ(RunGame("--headless --frames nine").exitCode, 2);
}

// The command begins with "env ", so RunGame does not put the executable in front and it has to be
// named here. The --frames count also settles which frame is drawn, here with 120 frames played.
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

    // The folder in the path does not exist. The run itself is valid, so the failure gets a code
    // of its own, 5, apart from the 2 for bad arguments.
    EXPECT_EQ(RunGame("--headless --frames 5 --data-dir " + dir.string() + " --screenshot " +
                      (dir / "no-such-folder" / "x.png").string())
                  .exitCode,
              5)
        << "a picture that cannot be written";
    // Without a frame count the arguments are refused before a game starts, so no data directory
    // is needed.
    EXPECT_EQ(RunGame("--headless --screenshot x.png").exitCode, 2);
}

// The autopilot's lines of a run, as they were printed.
std::vector<std::string> AutopilotLines(const GameRun& run) {
    // The whole event is kept, its frame number included, so comparing two runs compares their
    // timing as well as their outcome.
    std::vector<std::string> out;
    for (const auto& e : run.events) {
        const std::string kind = e.at("event");
        if (kind == "location_start" || kind == "location_end" || kind == "wave_start" || kind == "hero_death")
            out.push_back(e.dump());
    }
    return out;
}

// Plays in two stages: three locations from an empty directory, then two more on each of two
// copies of the resulting store. The copies share seed 5, so any difference between them would
// mean that a run depends on something besides its store, seed and arguments.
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
    // A location's saves reach the disk, and never in more than one commit a frame.
    std::vector<long long> flushFrames;
    for (const auto& e : run.events)
        if (e.at("event") == "flush") flushFrames.push_back(e.at("frame"));
    // Three locations need at least three flushes. The frames are listed in printing order, so two
    // commits in one frame stand side by side: 100, 250, 250 would be caught at the 250s.
    EXPECT_GE(flushFrames.size(), starts.size());
    EXPECT_EQ(std::adjacent_find(flushFrames.begin(), flushFrames.end()), flushFrames.end())
        << "two flush lines in one frame";
    ASSERT_FALSE(run.events.empty());
    const auto states = Summary(run);
    // One return to the menu for each location won.
    EXPECT_EQ(std::count(states.begin(), states.end(), "LEVEL_FINISHED>MAIN_MENU"), 3);
    EXPECT_EQ(states.back(), "MAIN_MENU>MAIN_MENU") << "it stops in the menu, once it is shown";

    // Two copies of the played store, each played on with the same seed.
    const auto copyA = dir / "a";
    // Only the preference file is copied, so the progress that makes the next location number 4
    // must come from it.
    const auto copyB = dir / "b";
    for (const auto& copy : {copyA, copyB}) {
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(dir / engine::kPreferencesFileName, copy / engine::kPreferencesFileName);
    }
    const GameRun a = RunGame("--headless --autoplay --locations 2 --events --seed 5 --data-dir " + copyA.string());
    const GameRun b = RunGame("--headless --autoplay --locations 2 --events --seed 5 --data-dir " + copyB.string());
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(b.exitCode, 0);
    // Guards front() below, and keeps two empty lists from passing as equal.
    ASSERT_FALSE(AutopilotLines(a).empty());
    const auto firstLine = nlohmann::json::parse(AutopilotLines(a).front());
    EXPECT_EQ(firstLine.at("event"), "location_start");
    EXPECT_EQ(firstLine.at("location"), 4) << "the copy plays on from the saved story";
    EXPECT_EQ(AutopilotLines(a), AutopilotLines(b));
    // Compares the complete event streams as text, which also covers the kinds that AutopilotLines
    // leaves out and prints readable lines when they differ.
    std::vector<std::string> allA, allB;
    for (const auto& e : a.events) allA.push_back(e.dump());
    for (const auto& e : b.events) allB.push_back(e.dump());
    EXPECT_EQ(allA, allB) << "every line alike, saves and states too";
}

// Contrasts two failures: flags that do not fit together give 2 at once, while valid flags with
// too few frames to win give 3.
TEST_F(ExecutableTest, TheAutopilotsFlagsAreChecked) {
    EXPECT_EQ(RunGame("--headless --locations 2").exitCode, 2) << "--locations belongs to --autoplay";
    EXPECT_EQ(RunGame("--headless --autoplay --locations 0").exitCode, 2);
    // Out of frames before the location is won.
    EXPECT_EQ(RunGame("--headless --autoplay --frames 300 --data-dir " + dir.string()).exitCode, 3);
}

// The lines a run printed on stdout, as they were.
std::vector<std::string> RunLines(const std::string& args, int& exitCode) {
    // When the process cannot be started, exitCode is left as the caller set it, so callers begin
    // with -1.
    std::vector<std::string> lines;
    std::FILE* pipe = popen((std::string(BM_EXECUTABLE) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return lines;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text = line;
        // The line end has to go, because the narration patterns must match a whole line and the
        // totals are compared exactly.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        lines.push_back(text);
    }
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return lines;
}

// Checks that narrated lines tell each location in order: its start, its waves counted up to
// their total, any falls, its end with the same name. Returns the names and the end lines.
struct Told {
    // Each start adds a name and each end adds its full line. The falls are summed over all
    // locations.
    std::vector<std::string> names, ends;
    int falls = 0;
};
Told CheckNarration(const std::vector<std::string>& lines) {
    static const std::regex start(R"(Location (\d+), ([^:]+): the party sets off\.)");
    static const std::regex wave(R"(  Wave (\d+) of (\d+)\.)");
    // This pattern is loose: "  Won X falls." would fit it too. The end of a location is therefore
    // tried before a fall in the chain below.
    static const std::regex fall(R"(  (.+) falls\.)");
    // The loot is optional. An amount may hold commas but an item's name may hold neither comma
    // nor underscore, so "  Won Mossway. Loot: 1,250 Gold, 2 Potion." matches, while a raw key
    // with an underscore is reported as no narrated line.
    static const std::regex end(R"(  (Won|Lost) ([^.]+)\.( Loot: (\d[\d,]* [^,_]+)(, \d[\d,]* [^,_]+)*\.)?)");
    Told told;
    int wavesSeen = 0;
    bool inLocation = false;
    // Written as i + 1 < size so that an empty list runs no round; size - 1 would wrap around to a
    // huge number.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {  // the last line is the total
        const std::string& line = lines[i];
        std::smatch m;
        if (std::regex_match(line, m, start)) {
            EXPECT_FALSE(inLocation) << "a start before the last location ended: " << line;
            inLocation = true;
            wavesSeen = 0;
            told.names.push_back(m[2]);
        } else if (std::regex_match(line, m, wave)) {
            EXPECT_TRUE(inLocation) << line;
            // Waves must count 1, 2, 3 without a gap, starting anew in each location. The total is
            // only an upper bound, since a lost location can end before its last wave.
            EXPECT_EQ(std::stoi(m[1]), ++wavesSeen) << line;
            EXPECT_LE(std::stoi(m[1]), std::stoi(m[2])) << line;
        } else if (std::regex_match(line, m, end)) {
            EXPECT_TRUE(inLocation) << line;
            inLocation = false;
            // A failed EXPECT does not stop the function, so an end without a start still gets
            // here and back() must not be called on an empty list.
            EXPECT_EQ(m[2], told.names.empty() ? "" : told.names.back()) << "the end names the location that started";
            told.ends.push_back(line);
        } else if (std::regex_match(line, m, fall)) {
            EXPECT_TRUE(inLocation) << line;
            EXPECT_EQ(m[1].str().find('_'), std::string::npos) << "a key, not a name: " << line;
            ++told.falls;
        } else {
            ADD_FAILURE() << "not a narrated line: '" << line << "'";
        }
    }
    EXPECT_FALSE(inLocation) << "the last location never ended";
    return told;
}

TEST_F(ExecutableTest, NarrationTellsTheRunInPlainWordsWithTheGamesNames) {
    int exitCode = -1;
    const auto lines = RunLines("--headless --autoplay --locations 2 --narrate --seed 11 --data-dir " + dir.string(), exitCode);
    EXPECT_EQ(exitCode, 0);
    // Two starts, two ends and the total make five lines before any wave is told.
    ASSERT_GE(lines.size(), 5u) << ::testing::PrintToString(lines);
    const Told told = CheckNarration(lines);
    // The English names of the story's first two locations, as the world's text table has them.
    EXPECT_EQ(told.names, (std::vector<std::string>{"Reedbank Landing", "Mossway"}));
    ASSERT_EQ(told.ends.size(), 2u);
    for (const std::string& line : told.ends) {
        EXPECT_TRUE(line.starts_with("  Won ")) << line;
        EXPECT_NE(line.find(". Loot: "), std::string::npos) << "the first finish's loot window lists its chest: " << line;
        EXPECT_NE(line.find(" Gold"), std::string::npos) << line;
    }
    EXPECT_EQ(lines.back(), "In all: 2 locations won, 0 lost.");
}

// Mixes --narrate with --events, so both kinds of line share stdout and have to be separated
// before the narration is checked.
TEST_F(ExecutableTest, NarrationSaysSoWhenThePartyLosesALocation) {
    {
        // A fresh party (one hero at the first level) sent to the story's twenty-first location.
        engine::SqlitePreferences store(dir / engine::kPreferencesFileName);
        // With 20 locations finished the next one is 21, which the first narrated line must name.
        // The store is written and closed before the game starts.
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 20);
    }
    int exitCode = -1;
    const auto lines = RunLines("--headless --autoplay --narrate --events --seed 3 --data-dir " + dir.string(), exitCode);
    EXPECT_EQ(exitCode, 0) << "a lost location is not an error";
    std::vector<std::string> words;
    int events = 0;
    // An event line is a JSON object and starts with a brace, which no narrated line does.
    // CheckNarration would report an event as a failure, so it gets the words alone.
    for (const std::string& line : lines) {
        if (line.starts_with("{")) {
            EXPECT_TRUE(nlohmann::json::parse(line).contains("event")) << "the event lines stay as they are";
            ++events;
        } else {
            words.push_back(line);
        }
    }
    EXPECT_GT(events, 0);
    ASSERT_FALSE(words.empty());
    const Told told = CheckNarration(words);
    ASSERT_EQ(told.ends.size(), 1u) << ::testing::PrintToString(words);
    EXPECT_TRUE(told.ends.front().starts_with("  Lost ")) << told.ends.front();
    EXPECT_GE(told.falls, 1) << "the party fell";
    EXPECT_EQ(words.front().rfind("Location 21, ", 0), 0u) << words.front();
    EXPECT_EQ(words.back(), "In all: 0 locations won, 1 lost.");
}

// Needs two games alive at once, and the process id of the first to kill it. RunGame offers
// neither, as it waits for its game to end, so the first one is started by hand with fork and
// exec.
TEST_F(ExecutableTest, ASecondGameOnTheSameDataFolderSaysSoAndStops) {
    // The first game plays on (no frame limit) and prints its lines into a pipe; its first
    // line comes after it has taken the folder.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const std::string dataDir = dir.string();
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    // The child's stdout becomes the pipe. If the exec fails, the child leaves through _exit, so
    // that it does not run on into the rest of the test as a second copy.
    if (first == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(BM_EXECUTABLE, BM_EXECUTABLE, "--headless", "--events", "--seed", "5", "--data-dir", dataDir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // However the test ends, the first game does not outlive it.
    struct Reaper {
        pid_t pid;
        // Runs on a failed ASSERT too, as that returns from the test. A pid of 0 switches it off;
        // the check matters because kill with 0 would signal the test's own process group.
        ~Reaper() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaper{first};
    std::FILE* lines = ::fdopen(out[0], "r");
    ASSERT_NE(lines, nullptr);
    char line[4096];
    // Waiting for this line orders the two games. The parent has closed its writing end, so a
    // first game that dies early gives end of file here, not an endless wait.
    ASSERT_NE(std::fgets(line, sizeof line, lines), nullptr) << "the first game printed nothing";

    const GameRun second = RunGame("--headless --events --frames 300 --data-dir " + dataDir);
    EXPECT_EQ(second.exitCode, 6);
    EXPECT_TRUE(second.events.empty()) << "the second game runs nothing";

    // Killed outright, the first game leaves no lock behind.
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    // The child has been collected and its id may be given to another process, so the Reaper must
    // not signal it.
    reaper.pid = 0;
    // The reading end stays open until the first game is dead; closed earlier, it could end that
    // game with SIGPIPE at its next line.
    std::fclose(lines);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the first game was still running when the second one started";
    EXPECT_EQ(RunGame("--headless --frames 30 --data-dir " + dataDir).exitCode, 0);
}

// The run is asked for three locations but only number 32 is left, so it can succeed only if the
// end of the story counts as an end of the run.
TEST_F(ExecutableTest, TheAutopilotEndsOnceTheStoryIsDoneWhateverTheOutroDoes) {
    {
        // A strong, armed party with only the story's last location left.
        engine::SqlitePreferences store(dir / engine::kPreferencesFileName);
        // Writes one numbered entry of a saved list. The numbers in these keys start at 1, while
        // the arrays below start at 0.
        const auto set = [&](const char* key, int number, int value) {
            store.SetInt(LoadSaveTools::ElementKey(key, number), value);
        };
        store.SetInt("IntroShown", 1);
        store.SetInt("FirstGameStart", 0);
        store.SetInt("TutorialEnabled", 0);
        set("FinishedLocations", 1, 31);
        // Weapon levels are saved by weapon number, not by hero: hero 4 carries weapon 3, so entry
        // 3 of WeaponsLevels gets 14.
        const int weapons[] = {7, 12, 15, 3};  // each hero's best weapon, at its highest level
        const int weaponLevels[] = {18, 18, 18, 14};
        for (int hero = 1; hero <= 4; ++hero) {
            set("PlayersLevels", hero, 60);
            for (const char* stat : {"PlayersSTRENGTH", "PlayersDEXTERITY", "PlayersCONSTITUTION"}) set(stat, hero, 300);
            set("SelectedPlayers", hero, hero);
            set("EquippedWeapon", hero, weapons[hero - 1]);
            set("WeaponsLevels", weapons[hero - 1], weaponLevels[hero - 1]);
            set("EquippedArmor", hero, 4);
            set("EquippedHelmet", hero, 3);
        }
        set("ArmorsLevels", 4, 10);
        set("HelmetsLevels", 3, 10);
        set("EquippedArrow", 2, 3);
        set("ArrowsLevels", 3, 10);
    }
    int exitCode = -1;
    // More locations asked for than are left: the story's end ends the run all the same.
    const auto lines = RunLines("--headless --autoplay --locations 3 --narrate --events --seed 3 --frames 60000 "
                                "--data-dir " + dir.string(),
                                exitCode);
    EXPECT_EQ(exitCode, 0) << ::testing::PrintToString(lines);
    std::vector<std::string> autopilot;
    // The start values make a missing event fail below: without story_done, doneFrame stays at -2,
    // which is less than endFrame even when that is still -1.
    long long endFrame = -1, doneFrame = -2;
    for (const std::string& line : lines) {
        if (!line.starts_with("{")) {
            autopilot.push_back(line);
            continue;
        }
        const auto e = nlohmann::json::parse(line);
        if (e.at("event") == "location_end") {
            // Both sublocations report the same number, 32, one above the 31 saved as finished.
            // endFrame ends up with the later of the two.
            EXPECT_EQ(e.at("location"), 32);
            EXPECT_EQ(e.at("outcome"), "won");
            endFrame = e.at("frame");
        }
        if (e.at("event") == "story_done") {
            // Still -2 means that no story_done came before this one.
            EXPECT_EQ(doneFrame, -2) << "the story ends once";
            doneFrame = e.at("frame");
        }
    }
    EXPECT_GE(doneFrame, endFrame);
    EXPECT_GE(endFrame, 0) << "the last location was won";
    // Its two sublocations are won one after the other; the outro follows the second.
    const auto wins = std::count_if(autopilot.begin(), autopilot.end(),
                                    [](const std::string& line) { return line.starts_with("  Won The Great Landfill."); });
    EXPECT_EQ(wins, 2) << ::testing::PrintToString(autopilot);
    // Stops the test before the indexes counted from the end could run below zero.
    ASSERT_GE(autopilot.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(autopilot[autopilot.size() - 3], "  Won The Great Landfill.");
    EXPECT_EQ(autopilot[autopilot.size() - 2], "The story is done.");
    // Each sublocation counts as a location won, so the total is 2 although the story had one
    // location left and three were asked for.
    EXPECT_EQ(autopilot.back(), "In all: 2 locations won, 0 lost.");
}

}  // namespace
