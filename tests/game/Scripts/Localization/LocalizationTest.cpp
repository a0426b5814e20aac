/*
 * Tests the path of a localised text from table file to screen: parsing lines into entries,
 * loading several files, looking up a key in the current language, replacing hero-name tokens and
 * filling text components. The fixture gives each test fresh static state, a progress record whose
 * Language and PlayersNames steer the look-ups, and a temporary folder for table files. Tests fill
 * the tables through the file reader or with AddLocalization, then change the record between
 * look-ups. The last test runs a small engine scene to check when LocalizedText writes its text
 * and how its listeners come and go.
 */
#include <gtest/gtest.h>


#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scripts/Localization/LocalisationInit.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizedText.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

namespace {

using Texts = std::array<std::string, 10>;
using LM = LocalizationManager;
constexpr auto DEFAULT = LOCALIZATION_STRUCTURE::DEFAULT;
constexpr auto DIALOGS = LOCALIZATION_STRUCTURE::DIALOGS;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the record is created, so that the record stats points to is a
        // new one and stays in place for the test.
        testsupport::ResetAllStatics();
        stats = &Globals::GameStatsOrCreate();
        dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        testsupport::ResetAllStatics();
    }

    std::string WriteFile(const std::string& name, const std::string& content) {
        const auto path = dir / name;
        // Binary mode writes the bytes as given, so line ends and a byte order mark reach the
        // reader unchanged.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Points to the record that Globals holds, not to a copy, so setting Language here changes the
    // next look-up.
    GameStats* stats = nullptr;
    std::filesystem::path dir;
};

TEST_F(LocalizationTest, EveryLineOfATableTextBecomesOneEntry) {
    struct Entry {
        std::string key;
        Texts texts;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<Entry> expected;
    };
    // Texts not listed in an expected entry are empty strings, because the array of ten fills up
    // with them. A line feed at the end of the text starts one more, empty line, so
    // "A;one;two\r\nB;three\r\n" gives three entries, the last with the empty key.
    const Case cases[] = {
        {"missing languages are empty", "Hello;Hi;Hallo", {{"Hello", {"Hi", "Hallo"}}}},
        {"a key alone", "Lonely", {{"Lonely", {}}}},
        {"empty fields stay in place", "Gap;;zwei;;vier", {{"Gap", {"", "zwei", "", "vier"}}}},
        {"fields after the tenth text are ignored", "Many;1;2;3;4;5;6;7;8;9;10;11;12",
         {{"Many", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}}},
        {"a carriage return stays in the last field", "A;one;two\r\nB;three\r\n",
         {{"A", {"one", "two\r"}}, {"B", {"three\r"}}, {"", {}}}},
        {"an empty line is an entry with the empty key", "A;x\n\nB;y", {{"A", {"x"}}, {"", {}}, {"B", {"y"}}}},
        {"no quoting: quotes are text", "Q;\"say\";'it'", {{"Q", {"\"say\"", "'it'"}}}},
        {"an empty text is one empty entry", "", {{"", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs empty tables, or entries left by the case before would break the size
        // check. The built-in Loading entry does not appear here, since it comes with
        // LocalisationInit::Initialize, which this test does not call.
        LocalizationManager::Initialize();
        LocalisationInit::ReadLocalisationText(DEFAULT, c.text);
        const auto& table = LocalizationManager::LocalizationEntries;
        // A mismatch ends the test here, because the loop below uses the table's size to index the
        // expected entries.
        ASSERT_EQ(table.size(), c.expected.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].key, c.expected[i].key) << "entry " << i;
            EXPECT_EQ(table[i].localisedTexts, c.expected[i].texts) << "entry " << i;
        }
        EXPECT_TRUE(LocalizationManager::LocalizationEntriesDialogs.empty());
    }
}

TEST_F(LocalizationTest, LoadingReadsTheFilesInOrderAndTheFirstDefinitionWins) {
    LocalisationInit init;
    // Shared is defined three times: twice in first.txt and once in second.txt, there behind a
    // UTF-8 byte order mark. The first file also defines Loading, which competes with the built-in
    // entry.
    init.LocalisationFiles = {WriteFile("first.txt", "Loading;Wird geladen\nShared;first;erste\nShared;again"),
                              (dir / "absent.txt").string(),
                              WriteFile("second.txt", "\xEF\xBB\xBFShared;second\nOnlySecond;here;hier")};
    init.LocalisationFileDialogs = WriteFile("dialogs.txt", "Line_1;[NPC]Hello;[NPC]Hallo");
    // Capturing starts before the load so that the message about the missing file is caught.
    engine::LogCapture log;
    init.Initialize();

    EXPECT_TRUE(log.Contains("absent.txt")) << "the missing file is named";
    EXPECT_EQ(LocalizationManager::LocalizationEntries.front().key, "Loading");
    EXPECT_EQ(LM::Localize("Loading"), "Loading...") << "the built-in entry comes first";
    EXPECT_EQ(LM::Localize("Shared"), "first") << "the first file, and its first line, win";
    EXPECT_EQ(LM::Localize("OnlySecond"), "here") << "files after a missing one still load";
    EXPECT_EQ(LM::Localize("Missing"), "");

    EXPECT_EQ(LM::Localize("Line_1"), "") << "dialog lines are not in the default table";
    EXPECT_EQ(LM::LocalizeFromStructure(DIALOGS, "Line_1"), "[NPC]Hello");
    EXPECT_EQ(LM::LocalizeFromStructure(DIALOGS, "Shared"), "");

    // A text missing in the chosen language reads as empty; the look-up does not fall back to
    // English.
    stats->Language = 2;
    EXPECT_EQ(LM::Localize("Loading"), "") << "the built-in entry has English only";
    EXPECT_EQ(LM::Localize("Shared"), "erste");
    EXPECT_EQ(LM::LocalizeFromStructure(DIALOGS, "Line_1"), "[NPC]Hallo");
    stats->Language = 3;
    EXPECT_EQ(LM::Localize("Shared"), "") << "a line with two texts has none for language 3";

    // Loading again starts from empty tables.
    init.LocalisationFiles = {};
    // With no default files and a missing dialogs file, the reload leaves just the built-in
    // Loading entry, hence the size of 1 below.
    init.LocalisationFileDialogs = (dir / "gone.txt").string();
    init.Initialize();
    EXPECT_EQ(LocalizationManager::LocalizationEntries.size(), 1u);
    EXPECT_TRUE(LocalizationManager::LocalizationEntriesDialogs.empty());
}

TEST_F(LocalizationTest, TheEmptyKeyIsNeverFound) {
    // Entries with the empty key do arise, for instance from an empty line in a table, so the
    // look-up has to refuse that key rather than count on its absence.
    LocalizationManager::AddLocalization(DEFAULT, "", "hidden");
    LocalizationManager::AddLocalization(DIALOGS, "", "hidden");
    EXPECT_EQ(LM::Localize(""), "");
    EXPECT_EQ(LM::LocalizeFromStructure(DIALOGS, ""), "");
}

TEST_F(LocalizationTest, ALanguageOutsideTheTablesReadsLanguageOne) {
    LocalizationManager::AddLocalization(DEFAULT, "Wave", "Wave", "Welle", "Vague", "Oleada", "Ondata", "Vaga", "Fala",
                                         "Vlna", "Golf", "Våg");
    // Languages count from 1, so 10 reads the last of the ten texts added above.
    stats->Language = 10;
    EXPECT_EQ(LM::Localize("Wave"), "Våg");
    for (const int language : {0, 11, -1, 1000}) {
        SCOPED_TRACE(language);
        stats->Language = language;
        // A fresh capture for each value: two look-ups with the same bad language leave one line
        // in it, and the next bad value gets a line of its own.
        engine::LogCapture log;
        EXPECT_EQ(LM::Localize("Wave"), "Wave");
        EXPECT_EQ(LM::Localize("Wave"), "Wave");
        ASSERT_EQ(log.Lines().size(), 1u) << "one line for a bad value, not one per look-up";
        EXPECT_TRUE(log.Contains(std::to_string(language)));
    }
    Globals::ResetForTests();  // no progress record at all
    EXPECT_EQ(LM::Localize("Wave"), "Wave");
}

TEST_F(LocalizationTest, HeroNameTokensBecomeTheHeroesNames) {
    LocalizationManager::AddLocalization(DEFAULT, "HeroName_1", "Bracken");
    LocalizationManager::AddLocalization(DEFAULT, "HeroName_2", "Wren");
    LocalizationManager::AddLocalization(DEFAULT, "HeroName_3", "[NA3] the echo");
    LocalizationManager::AddLocalization(DEFAULT, "Greeting", "Well met, [NA2]!");
    // Hero n has the saved name at index n - 1, so [NA2] reads Sorrel. An empty saved name sends
    // the look-up to the HeroName_n entry, as for heroes 1 and 3, while hero 5 has no saved slot
    // and yields nothing.
    stats->PlayersNames = {"", "Sorrel", "", "[NA2]trick"};

    struct Case {
        const char* text;
        const char* expected;
    };
    // A token is "[NA" and the two characters after it. In the last row "[NA[N" is taken as one
    // token without a digit and removed; the search goes on behind it, so "A1]" stays and the
    // inner token is not seen.
    const Case cases[] = {
        {"No tokens [here]", "No tokens [here]"},
        {"[NA2] waves", "Sorrel waves"},                    // a name the player gave
        {"[NA1] waves", "Bracken waves"},                   // no given name: the table's
        {"[NA1], [NA2] and [NA1]", "Bracken, Sorrel and Bracken"},
        {"[NA4] says hi", "[NA2]trick says hi"},            // a name is never searched for tokens
        {"[NA3]", "[NA3] the echo"},                        // nor is a name's own text
        {"[NA0] and [NA5].", " and ."},                     // no hero 0, none beyond the saved names
        {"[NATURE] calls", "RE] calls"},                    // not a digit: the five characters go
        {"[NA1x and more", "Bracken and more"},             // the fifth character may be anything
        {"[NA1\xC3\xA9 rest", "Bracken rest"},              // ... a whole character, even beyond ASCII
        {"[NA\xC3\xA9] rest", " rest"},
        {"Ends with [NA1", "Ends with [NA1"},               // fewer than five characters left
        {"[NA[NA1]", "A1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LM::AdjustText(c.text), c.expected);
    }
    EXPECT_EQ(LM::Localize("Greeting"), "Well met, Sorrel!") << "look-ups replace the tokens";
}

TEST_F(LocalizationTest, AHeroNameIsTheSavedOneElseTheTablesOnlyForSavedHeroes) {
    LocalizationManager::AddLocalization(DEFAULT, "HeroName_1", "Bracken");
    LocalizationManager::AddLocalization(DEFAULT, "HeroName_2", "Wren");
    LocalizationManager::AddLocalization(DEFAULT, "HeroName_3", "Tamsin");
    // There are two saved slots, so hero 3 has no name in spite of its table entry, while hero 1
    // has an empty slot and gets the table's name.
    stats->PlayersNames = {"", "Sorrel"};
    EXPECT_EQ(PlayersManager_BM::GetPlayerName(1), "Bracken");
    EXPECT_EQ(PlayersManager_BM::GetPlayerName(2), "Sorrel");
    EXPECT_EQ(PlayersManager_BM::GetPlayerName(3), "") << "beyond the saved names";
    EXPECT_EQ(PlayersManager_BM::GetPlayerName(0), "");
    EXPECT_EQ(PlayersManager_BM::GetPlayerName(-1), "");
    Globals::ResetForTests();
    EXPECT_EQ(PlayersManager_BM::GetPlayerName(1), "") << "no progress record";
}

// Reads its neighbour's text in its first frame, as a screen filling itself would.
class TextReader : public engine::Component {
public:
    // Set by the scene builder; the text belongs to another object.
    engine::Text* text = nullptr;
    std::string seen;
    bool read = false;
    void Update() override {
        // Later frames do not overwrite the value, so a text filled one frame late would still
        // show up as wrong in seen.
        if (!read) seen = text->text;
        read = true;
    }
};

TEST_F(LocalizationTest, LocalizedTextFillsItsTextBeforeTheFirstFrameAndFollowsTheNotice) {
    LocalizationManager::AddLocalization(DEFAULT, "Paused", "Paused", "Pause");
    engine::Engine engine;
    engine::GameObject* label = nullptr;
    engine::Text* keyless = nullptr;
    TextReader* reader = nullptr;
    // The builder runs when the scene is loaded, so label, keyless and reader stay null until
    // then.
    engine.scenes().Register(0, "t", [&](engine::Scene& s) {
        label = s.CreateObject("label");
        auto* text = label->AddComponent<engine::Text>();
        label->AddComponent<LocalizedText>()->LocalizationKey = "Paused";
        reader = s.CreateObject("reader")->AddComponent<TextReader>();
        reader->text = text;
        auto* other = s.CreateObject("keyless");
        keyless = other->AddComponent<engine::Text>();
        keyless->text = "as authored";
        other->AddComponent<LocalizedText>();
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    // A single step: the label must already be filled when the reader's first Update runs within
    // it.
    engine.Step();
    EXPECT_EQ(reader->seen, "Paused");
    EXPECT_EQ(keyless->text, "as authored") << "no key, no change";
    EXPECT_EQ(LocalizationManager::LocalizationChanged.size(), 1u) << "only the keyed text listens";

    // A copy listens on its own, and outlives the original's registration.
    engine::GameObject* copy = engine::GameObject::Instantiate(*label);
    // The listener count is read after a step, both for the copy here and for the destroyed
    // original below, so that registration and removal have taken place.
    engine.Step();
    EXPECT_EQ(LocalizationManager::LocalizationChanged.size(), 2u);
    engine::GameObject::Destroy(label);
    engine.Step();
    EXPECT_EQ(LocalizationManager::LocalizationChanged.size(), 1u);

    stats->Language = 2;
    // No step follows, so the copy has to rewrite its text within Raise itself.
    LocalizationManager::LocalizationChanged.Raise();
    EXPECT_EQ(copy->GetComponent<engine::Text>()->text, "Pause");
}

}  // namespace
