// The whole game, headless, on a store on disk committed frame by frame as the executable does:
// the autopilot wins the first locations; each level's experience reaches the disk in the very
// commit that saves the level as finished, and the loot window's hero rows add up to what the
// level credited.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/LevelFinished_BM.h"
#include "engine/core/FrameWallClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"
#include "tools/Autopilot.h"

namespace {

namespace fs = std::filesystem;

// What a second connection reads from the file: the committed state, as a killed game leaves it.
std::optional<int> Committed(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM preferences WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = std::stoi(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

TEST(LevelExperienceFlowTest, EachLevelsExperienceIsCommittedWithItsFinishAndItsRowsAddUpToIt) {
    testsupport::ResetAllStatics();
    const fs::path dir = testsupport::UniqueTempDir("level-experience");
    const fs::path file = dir / "preferences.sqlite3";
    constexpr int kLocations = 8;
    struct Level {
        int finishedCommitted = 0;    // FinishedLocations committed in the frame of the finish
        int experienceCommitted = 0;  // ExperiencePoints committed in that frame
        int experienceThen = 0;       // the progress record's value in that frame
        int gainedAtFinish = 0;       // the record's gain from the level's start to that frame
        int gained = 0;               // the record's gain from the level's start to its window
        int rowsSum = 0;              // the numbers the loot window's rows show
        bool windowSeen = false;
    };
    std::vector<Level> levels;
    {
        engine::SqlitePreferences store(file);
        testsupport::HeadlessGame game(store, 4);
        engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
        engine::WallClock::SetCurrent(&clock);
        int finished = 0, atStart = 0;
        Autopilot::Observer seen;
        seen.locationStart = [&](long long, int) {
            levels.emplace_back();
            atStart = Globals::GameStats->ExperiencePoints;
        };
        Autopilot pilot(game.runner(), kLocations, seen);
        store.BeginFrame();
        game.Start();
        store.EndFrame();
        for (long long frame = 0; frame < 60 * 60 * 20 && !pilot.Finished(); ++frame) {
            store.BeginFrame();
            game.runner().Step();
            pilot.Tick();
            store.EndFrame();
            const GameStats& stats = *Globals::GameStats;
            if (levels.empty()) continue;
            Level& level = levels.back();
            const int nowFinished = stats.FinishedLocations.empty() ? 0 : stats.FinishedLocations[0];
            if (nowFinished != finished) {
                finished = nowFinished;
                level.finishedCommitted = Committed(file, LoadSaveTools::ElementKey("FinishedLocations", 1)).value_or(0);
                level.experienceCommitted = Committed(file, "ExperiencePoints").value_or(0);
                level.experienceThen = stats.ExperiencePoints;
                level.gainedAtFinish = stats.ExperiencePoints - atStart;
            }
            engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
            auto* window = main ? main->Find("LevelFinished")->GetComponent<LevelFinished_BM>() : nullptr;
            if (window && !level.windowSeen && window->MenuWindow->IsShown()) {
                level.windowSeen = true;
                level.gained = stats.ExperiencePoints - atStart;
                for (int i = 1; i <= 4; ++i) {
                    const auto* text = main->Find("HeroRowExp" + std::to_string(i))->GetComponent<engine::Text>();
                    if (text->enabled()) level.rowsSum += std::stoi(text->text.substr(text->text.find('+') + 1));
                }
            }
        }
        EXPECT_TRUE(pilot.Finished());
        engine::WallClock::SetCurrent(nullptr);
    }
    ASSERT_EQ(static_cast<int>(levels.size()), kLocations);
    int total = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("location " + std::to_string(i + 1));
        const Level& level = levels[i];
        EXPECT_EQ(level.finishedCommitted, static_cast<int>(i) + 1) << "the finish is committed in its frame";
        EXPECT_EQ(level.experienceCommitted, level.experienceThen) << "with the level's experience";
        ASSERT_TRUE(level.windowSeen);
        EXPECT_EQ(level.gainedAtFinish, level.gained) << "credited at the finish, not later";
        EXPECT_EQ(level.rowsSum, level.gained) << "the rows show what was credited";
        total += level.gained;
    }
    EXPECT_GT(total, 0) << "the heroes earned experience";
    EXPECT_EQ(Committed(file, "ExperiencePoints").value_or(-1), total) << "all of it kept";
    testsupport::ResetAllStatics();
    fs::remove_all(dir);
}

}  // namespace
