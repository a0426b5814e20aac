// The whole game, headless, on a store on disk: when the store cannot be written the player is
// told so in the game's message line, and the saved progress is still the one played.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

namespace {

namespace fs = std::filesystem;

// A store of one finished location; made read-only with a file-format write version this SQLite
// may only read (which holds for any user, unlike file permissions).
void WriteStore(const fs::path& file, bool readOnly) {
    {
        // The block closes the store before SQLite opens the same file directly and before its raw
        // bytes are read.
        engine::SqlitePreferences store(file);
        store.SetInt("IntroShown", 1);
        store.SetInt("FirstGameStart", 0);
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 1);
        // Element keys count from 1, so the value above loads as FinishedLocations[0]; the stored
        // length is four although only the first element is written.
        store.SetInt(LoadSaveTools::LengthKey("FinishedLocations"), 4);
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // Leaving WAL mode moves all changes into the main file and leaves both format versions in its
    // header at 1, so the byte edit below works on a complete database.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (!readOnly) return;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 100u);
    // Byte 18 of the header is the write version, byte 19 the read version. SQLite treats the file
    // as read-only when the write version is above 2, and can still read it while the read version
    // is not.
    bytes[18] = 3;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(ProgressNoticeFlowTest, AStoreThatCannotBeWrittenIsPlayedAndThePlayerIsToldOnce) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        testsupport::ResetAllStatics();
        const fs::path dir = testsupport::UniqueTempDir("progress-notice");
        const fs::path file = dir / "preferences.sqlite3";
        WriteStore(file, readOnly);
        int told = 0;
        {
            // The game is declared after the store it runs on, so it is destroyed first, and both
            // are gone before the directory is removed.
            engine::SqlitePreferences store(file);
            ASSERT_EQ(store.IsReadOnly(), readOnly);
            testsupport::HeadlessGame game(store);
            game.Start();
            ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
            EXPECT_EQ(Globals::GameStats->FinishedLocations[0], 1) << "the saved progress is played";
            engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
            ASSERT_NE(main, nullptr);
            auto* toast = main->Find("GlobalMessage")->GetComponent<GlobalMessage>();
            ASSERT_NE(toast, nullptr);
            const std::string notice = LocalizationManager::Localize("Progress_not_saved");
            ASSERT_NE(notice, "Progress_not_saved") << "the text is in the tables";
            bool showing = false;
            for (int frame = 0; frame < 600; ++frame) {
                game.RunFrames(1);
                const bool now = toast->Canvas->enabled() && toast->MessageText->text == notice;
                // Counts appearances, not frames: only a change from hidden to shown adds one.
                // Frames of shown, shown, hidden, shown would give 2; a notice already up on the
                // first frame counts, as showing starts false.
                told += now && !showing;
                showing = now;
            }
        }
        EXPECT_EQ(told, readOnly ? 1 : 0);
        fs::remove_all(dir);
    }
    testsupport::ResetAllStatics();
}

}  // namespace
