/*
 * Checks the localisation tables in two ways: as plain text files, then through the running game.
 * The file check splits each .txt table into lines and fields and compares the format markers of
 * every translation with those of the English text, naming the file and line of a failure. The
 * game check starts a headless game and looks up known keys, with static state reset before and
 * after because the tables and the progress record are static.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Scripts/Localization/LOCALIZATION_STRUCTURE.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/platform/Preferences.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"

namespace {

const std::filesystem::path TablesFolder = BM_SOURCE_DIR "/assets/localization";

// The text after the last separator is added too, so the result has at least one element: "a;b;"
// gives "a", "b" and "", and an empty text gives one empty string.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> split;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1)
        split.push_back(text.substr(start, end - start));
    split.push_back(text.substr(start));
    return split;
}

// The format markers a translation must keep: format arguments, hero-name tokens and the
// dialog's speaker tags.
std::multiset<std::string> Markers(const std::string& text) {
    static const std::regex marker(R"(\{\d+\}|\[NA\d.|\[NPC\]|\[PL\d.)");
    // A multiset lets a translation move its markers but not drop or double one: "{0} of {1}"
    // matches "{1}: {0}", but not "{0}" alone.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(LocalisationTablesTest, EveryLineOfEveryTableHasAKeyAndTenTexts) {
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(TablesFolder)) {
        if (item.path().extension() != ".txt") continue;
        ++files;
        const std::string name = item.path().filename().string();
        std::ifstream in(item.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::set<std::string> keys;
        int lineNumber = 0;
        for (const std::string& line : Split(text, '\n')) {
            SCOPED_TRACE(name + " line " + std::to_string(++lineNumber));
            const auto fields = Split(line, ';');
            ASSERT_FALSE(fields[0].empty()) << "no key (an empty line, or a line feed at the end of the file)";
            EXPECT_EQ(fields.size(), 11u) << fields[0] << ": a key and exactly ten texts";
            EXPECT_TRUE(keys.insert(fields[0]).second) << fields[0] << " repeats";
            EXPECT_EQ(line.find('\r'), std::string::npos) << fields[0] << ": line feeds only";
            // The field count check above does not end the test, so a key without texts must be
            // skipped before fields[1] is read.
            if (fields.size() < 2) continue;
            EXPECT_FALSE(fields[1].empty()) << fields[0] << ": no English text";
            // Field 0 is the key, so field n holds the text of language n and field 1 is the
            // English one.
            for (std::size_t n = 2; n < fields.size(); ++n)
                EXPECT_EQ(Markers(fields[n]), Markers(fields[1])) << fields[0] << ", language " << n;
        }
    }
    EXPECT_GE(files, 2) << "the default and dialogs tables";
}

TEST(LocalisationTablesTest, TheMainSceneLoadsTheGameTablesAtStart) {
    testsupport::ResetAllStatics();
    // Declared outside the block so that the store outlives the game that uses it.
    engine::MemoryPreferences store;
    {
        testsupport::HeadlessGame game(store);
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
        const auto& table = LocalizationManager::LocalizationEntries;
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.front().key, "Loading");
        EXPECT_EQ(LocalizationManager::Localize("Entering"), "Entering");
        EXPECT_FALSE(LocalizationManager::LocalizeFromStructure(LOCALIZATION_STRUCTURE::DIALOGS, "Encounter_01_01").empty());
        Globals::GameStats->Language = 2;
        EXPECT_EQ(LocalizationManager::Localize("Entering"), "Auf nach");
    }
    testsupport::ResetAllStatics();
}

}  // namespace
