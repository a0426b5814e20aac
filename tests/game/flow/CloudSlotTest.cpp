// The whole game, headless, on a store on disk: the progress goes to the folder slot and
// comes back key for key; a slot that is not whole or was altered changes nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "Scripts/CloudServices/CloudSave.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Scene.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

namespace {

using Rows = std::map<std::string, std::string>;

// Each test gets its own temporary folder with the preferences database and the slot beside it,
// and a game already running with its progress loaded. Tests compare three views of the progress:
// the rows on disk, the slot file and the GameStats in memory.
class CloudSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        folder_ = testsupport::UniqueTempDir("cloud-slot");
        store_ = std::make_unique<engine::SqlitePreferences>(folder_ / "preferences.sqlite3");
        ASSERT_TRUE(store_->IsOpen());
        services_ = std::make_unique<engine::FolderGameServices>(folder_ / "slot");
        // Set before the game starts, so that the running game finds the folder services as the
        // current ones. Only a raw pointer is handed over; the fixture keeps ownership.
        engine::GameServices::SetCurrent(services_.get());
        game_ = std::make_unique<testsupport::HeadlessGame>(*store_);
        game_->Start();
        ASSERT_TRUE(game_->RunUntilState(GAME_STATE::GAME_ON, 900));
        engine::Scene* main = game_->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->Find("CloudSave"), nullptr);
        cloud_ = main->Find("CloudSave")->GetComponent<CloudSave>();
        ASSERT_NE(cloud_, nullptr);
        ASSERT_NE(Globals::GameStats, nullptr);
        ASSERT_TRUE(Globals::GameStats->Loaded());
    }
    void TearDown() override {
        // The order matters: the game was built on the store and goes first, then the current
        // services are cleared, and the store is closed before the folder with its database file
        // is removed.
        game_.reset();
        engine::GameServices::SetCurrent(nullptr);
        store_.reset();
        std::filesystem::remove_all(folder_);
        testsupport::ResetAllStatics();
    }

    // Checks before each frame and once more after the last one, so a condition that already holds
    // costs no frame. Running out of frames gives false, not a failure, and the caller decides
    // what that means.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            game_->RunFrames(1);
        }
        return done();
    }

    // What the file on disk holds, committed, row by row ("i:" or "t:" before the value).
    Rows OnDisk() {
        // The file is read through a second, read-only connection, which sees only committed data.
        // Without the flush, writes still pending in the store would not show in the rows.
        store_->Flush();
        Rows rows;
        sqlite3* db = nullptr;
        const std::string file = (folder_ / "preferences.sqlite3").string();
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* rowsOf = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM preferences", -1, &rowsOf, nullptr);
        while (rowsOf && sqlite3_step(rowsOf) == SQLITE_ROW) {
            // The first letter of the column type goes before the value, so a change of type
            // counts as a difference too: the integer 7 becomes "i:7" and the text 7 becomes
            // "t:7".
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(rowsOf, 1));
            rows[reinterpret_cast<const char*>(sqlite3_column_text(rowsOf, 0))] =
                type.substr(0, 1) + ":" + reinterpret_cast<const char*>(sqlite3_column_text(rowsOf, 2));
        }
        sqlite3_finalize(rowsOf);
        sqlite3_close(db);
        return rows;
    }

    // Opens the window for a save or a restore, confirms through a tap and waits for the end.
    std::string SaveOrRestore(bool save) {
        save ? cloud_->ShowCloudSave() : cloud_->ShowCloudLoad();
        const std::string confirm = save ? "Save_confirm" : "Restore_confirm";
        EXPECT_TRUE(RunUntil([&] { return cloud_->StatusKey() == confirm; })) << cloud_->StatusKey();
        // The tap is tried again after each frame until it lands, since the confirm text may show
        // before the button can be tapped.
        EXPECT_TRUE(RunUntil([&] { return game_->runner().Tap(*cloud_->SaveLoadButton); }));
        // The result of this wait is not checked. If the work never ends, the status returned is
        // still the one in progress, and the caller's comparison fails with that text.
        RunUntil([&] {
            const std::string& key = cloud_->StatusKey();
            return key != confirm && key != "Saving_progress" && key != "Restoring progress";
        });
        const std::string result = cloud_->StatusKey();
        // The window is closed and seen to be gone before returning, so that the next save or
        // restore opens it afresh.
        cloud_->SaveLoadWindow->Hide();
        RunUntil([&] { return !cloud_->SaveLoadWindow->IsShown(); });
        return result;
    }

    // Moves an experience value, a currency and a setting away from whatever was saved. Each is
    // changed in memory and then written through its own save call, so both the store and the
    // stats differ from the slot.
    void ChangeProgress() {
        GameStats& stats = *Globals::GameStats;
        stats.ExperiencePoints += 250;
        stats.SaveExperiencePoints(false);
        ASSERT_FALSE(stats.Currencies.empty());
        stats.Currencies[0] += 1000;
        stats.SaveCurrencies(false);
        stats.MusicVolume = 7;
        stats.SaveMusicVolume(true);
    }

    std::filesystem::path SlotFile() const { return services_->SlotFile("BrindlemoorSave"); }

    std::filesystem::path folder_;
    std::unique_ptr<engine::SqlitePreferences> store_;
    std::unique_ptr<engine::FolderGameServices> services_;
    std::unique_ptr<testsupport::HeadlessGame> game_;
    CloudSave* cloud_ = nullptr;
};

TEST_F(CloudSlotTest, ARestoreBringsBackTheSavedStoreKeyForKey) {
    // The store holds every key of the record, as after any full save, before the copy.
    Globals::GameStats->SaveAll();
    ASSERT_EQ(SaveOrRestore(true), "Saving_progress_OK");
    ASSERT_TRUE(std::filesystem::exists(SlotFile()));
    // Taken after the save has finished, so anything the save itself wrote to the store is part of
    // what the restore is compared with.
    const Rows saved = OnDisk();
    const int savedExperience = Globals::GameStats->ExperiencePoints;

    ChangeProgress();
    // Without this check the equality after the restore could hold simply because nothing had
    // changed.
    ASSERT_NE(OnDisk(), saved);

    // The steps of SaveOrRestore are written out here because that helper hides the window, and
    // the buttons must be looked at while it is still open.
    cloud_->ShowCloudLoad();
    ASSERT_TRUE(RunUntil([&] { return cloud_->StatusKey() == "Restore_confirm"; }));
    ASSERT_TRUE(RunUntil([&] { return game_->runner().Tap(*cloud_->SaveLoadButton); }));
    ASSERT_TRUE(RunUntil([&] { return cloud_->StatusKey() == "Restoring_OK_restart"; })) << cloud_->StatusKey();
    EXPECT_EQ(OnDisk(), saved);
    // The stats in memory must follow the restored store as well, before any restart.
    EXPECT_EQ(Globals::GameStats->ExperiencePoints, savedExperience);
    // Only the restart is offered.
    EXPECT_FALSE(cloud_->CloseButton->gameObject().activeSelf());
    EXPECT_FALSE(cloud_->SaveLoadButton->gameObject().activeSelf());
    EXPECT_TRUE(cloud_->RestartGameButton->gameObject().activeSelf());
    EXPECT_TRUE(cloud_->RestartGameButton->interactable);
}

TEST_F(CloudSlotTest, ASlotThatIsNotWholeOrWasAlteredChangesNothing) {
    ASSERT_EQ(SaveOrRestore(true), "Saving_progress_OK");
    std::string slot;
    {
        // Read in binary so that positions and length match the file byte for byte. The block
        // closes the file before the cases below write over it.
        std::ifstream in(SlotFile(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        slot = bytes.str();
    }
    ChangeProgress();
    const Rows changed = OnDisk();
    const int changedExperience = Globals::GameStats->ExperiencePoints;

    // The data starts after "data <n>\n"; a character of the progress text is changed to
    // another base64 character, so the file stays whole.
    const std::size_t data = slot.find('\n', slot.find("\ndata ") + 1) + 1;
    std::string altered = slot;
    // An 'A' becomes 'B' and anything else becomes 'A', so the character differs whatever it was
    // and the length stays the same.
    altered[data + 40] = altered[data + 40] == 'A' ? 'B' : 'A';
    // The third case keeps the header and the total length. For a slot of 1000 bytes with data
    // starting at 108, it writes 887 stars and the 5 characters of the ending, 1000 in all, so
    // only the content of the data is wrong.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"truncated", slot.substr(0, slot.size() / 2)},
        {"altered", altered},
        {"not base64", slot.substr(0, data) + std::string(slot.size() - data - 5, '*') + "\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete before the restore reads it. Each case is made from the bytes read at the
        // start, not from what the previous case left.
        std::ofstream(SlotFile(), std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(SaveOrRestore(false), "Restoring_progress_failed");
        // Compared with the changed progress, not the saved one: a failed restore must not bring
        // back even part of the slot.
        EXPECT_EQ(OnDisk(), changed);
        EXPECT_EQ(Globals::GameStats->ExperiencePoints, changedExperience);
    }
}

TEST_F(CloudSlotTest, TheLongestPlayedVersionWinsWhenTwoMeet) {
    ASSERT_EQ(SaveOrRestore(true), "Saving_progress_OK");
    const auto here = engine::FolderGameServices::ReadSlotFile(SlotFile());
    ASSERT_TRUE(here);
    // Another device's copy, left beside the slot by the sync tool, played longer.
    engine::SavedGameMetadata other = here->metadata;
    // One hour more than the local copy. The data written below is the same in both files, so only
    // the description can tell which version was kept.
    other.TotalTimePlayedSeconds = here->metadata.TotalTimePlayedSeconds + 3600;
    other.Description = "the other device";
    const auto otherCopy = SlotFile().parent_path() / "BrindlemoorSave (conflicted copy).slot";
    ASSERT_TRUE(engine::FolderGameServices::WriteSlotFile(otherCopy, other, here->data));

    ASSERT_EQ(SaveOrRestore(false), "Restoring_OK_restart");
    const auto kept = engine::FolderGameServices::ReadSlotFile(SlotFile());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->metadata.Description, "the other device");
    // The losing version is not simply dropped: the copy beside the slot is gone, and a file
    // ending in ".older" stands next to the slot that was kept.
    EXPECT_FALSE(std::filesystem::exists(otherCopy));
    EXPECT_TRUE(std::filesystem::exists(SlotFile().string() + ".older"));
}

}  // namespace
