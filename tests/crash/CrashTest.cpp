// The real executable killed (SIGKILL) at every commit of one won location and at random moments
// of longer runs, then started again on what the kill left: the store always opens, nothing
// committed is lost, no counter goes back, and the level's loot is credited wholly and once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Scripts_BM/SharedAssets/PendingLoot.h"
#include "support/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, std::string>;

const char* const kFinished = "FinishedLocations_001";

struct GameRun {
    int exitCode = -1;  // -1: killed
    int commits = 0;    // flush lines seen
};

// Runs the game with `args` on `dir`; with `killAtCommit` above 0 it kills itself right after
// that commit; with `killAfter` above 0 the test kills it that long after its start.
GameRun RunGame(const fs::path& dir, const std::vector<std::string>& args, int killAtCommit = 0,
            std::chrono::microseconds killAfter = {}) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet) _exit(127);
        if (killAtCommit > 0) setenv("BRINDLEMOOR_KILL_AT_COMMIT", std::to_string(killAtCommit).c_str(), 1);
        std::vector<std::string> all = {BM_EXECUTABLE, "--headless", "--events", "--data-dir", dir.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(BM_EXECUTABLE, argv.data());
        _exit(127);
    }
    close(out[1]);
    std::thread killer;
    if (killAfter.count() > 0)
        killer = std::thread([pid, killAfter] {
            std::this_thread::sleep_for(killAfter);
            kill(pid, SIGKILL);
        });
    GameRun run;
    std::FILE* in = fdopen(out[0], "r");
    char line[4096];
    while (in && std::fgets(line, sizeof line, in))
        if (std::string(line).find("\"flush\"") != std::string::npos) ++run.commits;
    if (in) std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    if (killer.joinable()) killer.join();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Everything the store holds, read the way the next start reads it, after checking that it
// opens whole. Values as text.
Store ReadStore(const fs::path& dir) {
    Store store;
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    sqlite3* db = nullptr;
    const fs::path file = dir / "preferences.sqlite3";
    if (!fs::exists(file)) return store;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
    };
    auto text = [](sqlite3_stmt* s, int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return t ? std::string(t) : std::string();
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* s) { EXPECT_EQ(text(s, 0), "ok"); });
    each("SELECT key, CAST(value AS TEXT) FROM preferences", [&](sqlite3_stmt* s) { store[text(s, 0)] = text(s, 1); });
    sqlite3_close(db);
    return store;
}

int Number(const Store& store, const std::string& key) {
    auto it = store.find(key);
    return it == store.end() ? 0 : std::atoi(it->second.c_str());
}

// The holdings of everything the loot can bring, by key.
std::map<std::string, int> Holdings(const Store& store) {
    static const std::regex kind("^(Currencies|ResourceValuables|ProductValuables)_[0-9]+$");
    std::map<std::string, int> holdings;
    for (const auto& [key, value] : store)
        if (std::regex_match(key, kind)) holdings[key] = std::atoi(value.c_str());
    return holdings;
}

bool AtMost(const std::map<std::string, int>& a, const std::map<std::string, int>& b, std::string& why) {
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (value > (it == b.end() ? 0 : it->second)) {
            why = key + " " + std::to_string(value) + " > " + std::to_string(it == b.end() ? 0 : it->second);
            return false;
        }
    }
    return true;
}

void CopyDir(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename().string().starts_with("preferences.sqlite3"))
            fs::copy_file(entry.path(), to / entry.path().filename());
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testsupport::UniqueTempDir("crash"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

const std::vector<std::string> kOneLocation = {"--autoplay", "--locations", "1", "--seed", "7"};
// A start that runs past the start-up (the menu, or the first location of a new game) and stops.
const std::vector<std::string> kRestart = {"--frames", "400", "--seed", "7"};

TEST_F(CrashTest, AKillAtEveryCommitOfAWonLocationLosesNothingAndCreditsTheLootOnce) {
    // The clean run: its commits, and what the store holds after it.
    const fs::path clean = dir_ / "clean";
    const GameRun reference = RunGame(clean, kOneLocation);
    ASSERT_EQ(reference.exitCode, 0);
    ASSERT_GT(reference.commits, 3);
    const Store done = ReadStore(clean);
    ASSERT_EQ(Number(done, kFinished), 1);
    ASSERT_FALSE(done.count(PendingLoot::kKey));
    const auto won = Holdings(done);

    int finishCommit = 0;
    int creditCommit = 0;   // the first commit with the loot credited
    bool owedSeen = false;  // a commit with the loot owed came before it
    std::map<std::string, int> previous;
    int previousFinished = 0;
    for (int commit = 1; commit <= reference.commits; ++commit) {
        SCOPED_TRACE("killed at commit " + std::to_string(commit) + " of " + std::to_string(reference.commits));
        const fs::path killed = dir_ / ("killed-" + std::to_string(commit));
        const GameRun run = RunGame(killed, kOneLocation, commit);
        ASSERT_EQ(run.exitCode, -1) << "killed";
        ASSERT_EQ(run.commits, commit);
        const Store left = ReadStore(killed);
        const auto holdings = Holdings(left);
        const int finished = Number(left, kFinished);
        std::string why;

        // Nothing committed is lost and no counter goes back: each commit holds what the one
        // before held, or more.
        EXPECT_GE(finished, previousFinished);
        EXPECT_TRUE(AtMost(previous, holdings, why)) << why;
        EXPECT_TRUE(AtMost(holdings, won, why)) << "more than the clean run: " << why;
        previous = holdings;
        previousFinished = finished;
        if (finished == 1 && finishCommit == 0) finishCommit = commit;

        // The loot is wholly pending (nothing of it credited) or wholly credited. It is owed
        // from the finish's commit until the window closes, and never again after that; the
        // menu may commit more after the close (a tutorial step stored as shown).
        const bool pending = left.count(PendingLoot::kKey) > 0;
        if (finished == 1 && pending) {
            EXPECT_EQ(creditCommit, 0) << "owed again after it was credited";
            owedSeen = true;
        }
        if (finished == 1 && !pending && creditCommit == 0) {
            EXPECT_TRUE(owedSeen) << "a won location owes its loot until the window closes";
            creditCommit = commit;
        }
        if (finished == 1 && !pending) {
            EXPECT_EQ(holdings, won) << "credited";
        }

        // The next start credits what is owed, once.
        const GameRun restart = RunGame(killed, kRestart);
        EXPECT_EQ(restart.exitCode, 0) << "the restart reaches the menu";
        const Store after = ReadStore(killed);
        EXPECT_FALSE(after.count(PendingLoot::kKey));
        EXPECT_EQ(Number(after, kFinished), finished);
        const auto credited = Holdings(after);
        EXPECT_TRUE(AtMost(holdings, credited, why)) << why;
        EXPECT_TRUE(AtMost(credited, won, why)) << "credited twice: " << why;
        if (pending) {
            bool ok = false;
            int owed = 0;
            for (const auto& entry : PendingLoot::Decode(left.at(PendingLoot::kKey), ok)) owed += entry.quantity;
            EXPECT_TRUE(ok);
            int gained = 0;
            for (const auto& [key, value] : credited) gained += value - (holdings.count(key) ? holdings.at(key) : 0);
            EXPECT_EQ(gained, owed) << "what was owed is what was credited";
        }
        if (!pending) {
            EXPECT_EQ(credited, holdings) << "nothing owed, nothing credited";
        }
        const GameRun again = RunGame(killed, kRestart);
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_EQ(Holdings(ReadStore(killed)), credited) << "only once";
        fs::remove_all(killed);
    }
    EXPECT_GT(finishCommit, 0);
    EXPECT_GT(creditCommit, finishCommit) << "credited at a later commit than the finish";
}

TEST_F(CrashTest, KillsAtRandomMomentsOfALongerRunNeverLoseProgressAndThePlayGoesOn) {
    std::mt19937 random(20261228);
    const std::vector<std::string> play = {"--autoplay", "--locations", "3", "--frames", "40000"};
    int finished = 0;
    int kills = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> args = play;
        args.insert(args.end(), {"--seed", std::to_string(round + 1)});
        // Half the kills land at a random commit, half at a random moment (inside a commit too).
        const bool atCommit = round % 2 == 0;
        const GameRun run = atCommit ? RunGame(dir_, args, 1 + static_cast<int>(random() % 40))
                                 : RunGame(dir_, args, 0, std::chrono::microseconds(50'000 + random() % 900'000));
        kills += run.exitCode == -1;
        const Store left = ReadStore(dir_);
        const int now = Number(left, kFinished);
        EXPECT_GE(now, finished) << "a finished location stays finished";
        finished = now;
        if (left.count(PendingLoot::kKey)) {
            bool ok = false;
            PendingLoot::Decode(left.at(PendingLoot::kKey), ok);
            EXPECT_TRUE(ok) << left.at(PendingLoot::kKey);
        }
        const fs::path before = dir_ / "before";
        CopyDir(dir_, before);
        const Store copy = ReadStore(before);
        EXPECT_EQ(copy, left);
        fs::remove_all(before);
    }
    EXPECT_GE(kills, 6);
    // Played on to the end without a kill: the run ends, it does not hang.
    const GameRun last = RunGame(dir_, {"--autoplay", "--locations", "1", "--frames", "40000", "--seed", "99"});
    EXPECT_EQ(last.exitCode, 0) << "the game plays on after the kills";
    EXPECT_GE(Number(ReadStore(dir_), kFinished), finished);
    EXPECT_FALSE(ReadStore(dir_).count(PendingLoot::kKey));
}

}  // namespace
