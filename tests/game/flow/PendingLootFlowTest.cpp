// The whole game, headless, on a store on disk committed frame by frame as the executable does:
// a won level's finish and its loot reach the disk together, and a game that dies before the
// loot window closes gets that loot once on its next start.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/PendingLoot.h"
#include "engine/core/Asset.h"
#include "engine/core/FrameWallClock.h"
#include "engine/platform/Preferences.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"
#include "tools/Autopilot.h"

namespace {

namespace fs = std::filesystem;

// What a second connection sees in the file: the committed state, as a killed game leaves it.
std::optional<std::string> Committed(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    // Opening read-only never creates a missing file, so a file that is not there yields no value,
    // just like a missing key.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // The cast lets numbers and strings be compared the same way: a stored 1 comes back as
        // "1".
        if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM preferences WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // Without a row the result stays empty, which keeps a missing key apart from an empty
            // string. The text is copied here because finalizing the statement ends the life of
            // SQLite's buffer.
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // The statement has to be finalized before the connection closes, or the close is refused.
        // A null statement, left by a failed prepare, is accepted.
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a connection even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return value;
}

int Holding(const std::string& item) {
    const auto* found = engine::AssetRegistry::Instance().Find<IndexedItem>(item);
    // -1 means the registry has no such item, while 0 means the item exists and none is held.
    return found ? found->Holding() : -1;
}

// Each Run is one life of the game on a file in dir_, and only that file carries over to the next.
// The tests chain runs to play a kill and a restart. listed_ gathers what the loot window showed
// and is not emptied between runs.
class PendingLootFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        dir_ = testsupport::UniqueTempDir("pending-loot");
    }
    void TearDown() override {
        engine::WallClock::SetCurrent(nullptr);
        testsupport::ResetAllStatics();
        fs::remove_all(dir_);
    }

    // Steps a game on `file` with the executable's frame commits until `stop` says so (or the
    // limit); the autopilot plays when `play` is set.
    template <class Stop>
    bool Run(const fs::path& file, bool play, Stop stop, long long limit = 60 * 60 * 5) {
        // Clearing the statics makes this run start like a new process, so what it knows of
        // earlier runs comes from the file.
        testsupport::ResetAllStatics();
        // The store is declared before the game that uses it, so it is destroyed after it.
        engine::SqlitePreferences store(file);
        testsupport::HeadlessGame game(store, 3);
        engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
        engine::WallClock::SetCurrent(&clock);
        bool stopped = false;
        {
            Autopilot::Observer seen;
            seen.lootShown = [this](long long, const std::vector<ProcessedIndexedItem>& listed) {
                // Quantities are summed by name, so an item listed twice, say 2 and 3, counts as
                // 5.
                for (const ProcessedIndexedItem& entry : listed) listed_[entry.IndexedItem->name()] += entry.Quantity;
            };
            std::optional<Autopilot> pilot;
            if (play) pilot.emplace(game.runner(), 1, seen);
            // The start gets a frame of its own, so what it writes is committed before the first
            // step.
            store.BeginFrame();
            game.Start();
            store.EndFrame();
            for (long long frame = 0; frame < limit && !stopped; ++frame) {
                store.BeginFrame();
                game.runner().Step();
                if (pilot) pilot->Tick();
                store.EndFrame();
                // The question comes after EndFrame, so Committed already sees what this frame
                // wrote. The default limit is 18000 steps.
                stopped = stop(store);
            }
        }
        // The clock is a local, so it must stop being the current one before this function
        // returns.
        engine::WallClock::SetCurrent(nullptr);
        return stopped;
    }

    fs::path dir_;
    std::map<std::string, int> listed_;
};

TEST_F(PendingLootFlowTest, TheFinishAndItsLootAreCommittedTogetherAndADeadGameGetsTheLootOnceOnItsNextStart) {
    const fs::path file = dir_ / "preferences.sqlite3";
    const fs::path killed = dir_ / "killed";
    const std::string finishedKey = LoadSaveTools::ElementKey("FinishedLocations", 1);
    std::map<std::string, int> before;
    bool finishSeen = false;
    bool pendingWithFinish = false;

    // Location 1, won; the files are copied at the end of the frame the loot window lists the
    // loot in, as a kill then would leave them.
    ASSERT_TRUE(Run(file, true, [&](engine::Preferences&) {
        // The first call comes after the first frame, before any loot is won, and takes the
        // holdings that the restart is later measured against.
        if (before.empty())
            for (const IndexedItem* item : engine::AssetRegistry::Instance().All<IndexedItem>())
                before[item->name()] = item->Holding();
        // This catches the first frame whose commit holds the finish and looks for the loot record
        // at once. A record written even one frame later would leave pendingWithFinish false.
        if (!finishSeen && Committed(file, finishedKey).value_or("0") == "1") {
            finishSeen = true;
            pendingWithFinish = Committed(file, PendingLoot::kKey).has_value();
        }
        if (listed_.empty()) return false;
        fs::create_directories(killed);
        // Recent commits may still sit in SQLite's write-ahead file, so copying the main file
        // alone could lose them. Both keep their names, since SQLite finds the second by the
        // first.
        for (const char* suffix : {"", "-wal"})
            if (fs::exists(file.string() + suffix))
                fs::copy_file(file.string() + suffix, (killed / "preferences.sqlite3").string() + suffix);
        return true;
    }));
    ASSERT_TRUE(finishSeen);
    EXPECT_TRUE(pendingWithFinish) << "the frame that saved the finish saved the loot with it";
    ASSERT_FALSE(listed_.empty());
    const fs::path copy = killed / "preferences.sqlite3";
    bool ok = false;
    // A missing record becomes an empty text, which Decode reports as unreadable, so the next
    // check fails for it too.
    const auto pending = PendingLoot::Decode(Committed(copy, PendingLoot::kKey).value_or(""), ok);
    ASSERT_TRUE(ok);
    std::map<std::string, int> held;
    for (const auto& entry : pending) held[entry.item] += entry.quantity;
    for (const auto& [item, quantity] : listed_) EXPECT_EQ(held[item], quantity) << item;

    // The next start credits it, in one commit with the record's removal.
    std::map<std::string, int> afterRestart;
    // Nobody plays this time, so any gain must come from the start itself. The holdings are read
    // while the game still runs, because the next Run clears the statics.
    ASSERT_TRUE(Run(copy, false, [&](engine::Preferences&) {
        if (Globals::ActualGameState != GAME_STATE::MAIN_MENU) return false;
        for (const auto& [item, quantity] : held) afterRestart[item] = Holding(item);
        return true;
    }));
    EXPECT_FALSE(Committed(copy, PendingLoot::kKey).has_value()) << "the record is gone";
    EXPECT_EQ(Committed(copy, finishedKey), "1");
    // With 3 held before and 2 pending, exactly 5 must be held after the restart.
    for (const auto& [item, quantity] : held) {
        ASSERT_TRUE(before.count(item)) << item;
        EXPECT_EQ(afterRestart[item], before[item] + quantity) << item;
    }

    // And only once.
    ASSERT_TRUE(Run(copy, false, [&](engine::Preferences&) {
        if (Globals::ActualGameState != GAME_STATE::MAIN_MENU) return false;
        for (const auto& [item, quantity] : held) EXPECT_EQ(Holding(item), afterRestart[item]) << item;
        return true;
    }));
}

TEST_F(PendingLootFlowTest, ALootWindowThatClosesLeavesNoRecordBehind) {
    const fs::path file = dir_ / "preferences.sqlite3";
    ASSERT_TRUE(Run(file, true, [&](engine::Preferences&) {
        // Both conditions are needed: the game also passes through the main menu when it starts,
        // before any loot was listed.
        return !listed_.empty() && Globals::ActualGameState == GAME_STATE::MAIN_MENU;
    }));
    EXPECT_FALSE(Committed(file, PendingLoot::kKey).has_value());
}

TEST(PendingLootTest, TheRecordReadsBackAndAnythingElseReadsAsUnreadable) {
    bool ok = false;
    auto entries = PendingLoot::Decode(R"([{"item":"Coins","quantity":12},{"item":"Potion","quantity":-1}])", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].item, "Potion");
    EXPECT_EQ(entries[1].quantity, -1);
    // These fail for different reasons: no text, no array, an entry that is no object, no
    // quantity, a fraction, a number beyond a 32-bit int, and text cut short. A negative quantity,
    // as above, is still readable.
    for (const char* bad : {"", "{}", "[1]", R"([{"item":"Coins"}])", R"([{"item":"Coins","quantity":1.5}])",
                            R"([{"item":"Coins","quantity":99999999999}])", "[{\"item\":"}) {
        PendingLoot::Decode(bad, ok);
        EXPECT_FALSE(ok) << bad;
    }
    // The last bad text left ok false, so Decode itself must set it to true for an empty list.
    PendingLoot::Decode("[]", ok);
    EXPECT_TRUE(ok);
}

}  // namespace
