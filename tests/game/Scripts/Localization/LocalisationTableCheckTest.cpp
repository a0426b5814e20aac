/*
 * Feeds localisation tables to the check as text or as files and reads the result from a
 * ContentReport, where warnings leave the table accepted and faults refuse it. A check object
 * remembers the keys of the tables it has seen, so whether tables share an object decides if a
 * repeated key counts as a duplicate. The UTF-8 rule is also tested directly on short byte
 * strings. The last test runs the game's own tables through the same check.
 */
#include "Scripts/Localization/LocalisationTableCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line with a key and all ten texts.
std::string Full(const std::string& key) { return key + ";en;de;fr;es;it;pt;pl;cs;nl;sv"; }

// Looks for a fragment, so a test can pin the place and the cause without the whole wording. An
// empty list gives false.
bool Mentions(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(LocalisationTableCheckTest, WarnsOfShortLinesDuplicateKeysAndBytesThatAreNotUtf8ByFileAndLine) {
    const std::string text = Full("Start") + "\n" +       // 1
                             "Short;en;de;fr\n" +          // 2: three of ten
                             Full("Start") + "\n" +        // 3: defined at line 1
                             Full("Caf\xC3\xA9") + "\n" +  // 4: UTF-8, fine
                             Full("Bad\xC3(") + "\n" +     // 5: a cut sequence
                             "\n" +                        // 6: an empty line is an entry without texts
                             Full("Last");                 // 7: no line feed after the last line
    ContentReport report;
    LocalisationTableCheck().CheckText(text, "t.txt", report);
    EXPECT_TRUE(report.Ok()) << report.Message();
    EXPECT_EQ(report.warnings.size(), 4u) << ::testing::PrintToString(report.warnings);
    EXPECT_TRUE(Mentions(report.warnings, "t.txt, line 2 \"Short\": 3 of 10 languages"));
    EXPECT_TRUE(Mentions(report.warnings, "t.txt, line 3: the key \"Start\" is defined at t.txt, line 1 already"));
    EXPECT_TRUE(Mentions(report.warnings, "t.txt, line 5: bytes that are not UTF-8"));
    EXPECT_TRUE(Mentions(report.warnings, "t.txt, line 6 \"\": 0 of 10 languages"));
}

TEST(LocalisationTableCheckTest, AKeyOfAnEarlierTableOfTheSameCheckIsADuplicate) {
    LocalisationTableCheck check;
    ContentReport report;
    check.CheckText(Full("Gold") + "\n", "items.txt", report);
    check.CheckText(Full("Wave") + "\n" + Full("Gold") + "\n", "texts.txt", report);
    ASSERT_EQ(report.warnings.size(), 1u) << ::testing::PrintToString(report.warnings);
    // Compared in full, because the message must say that the earlier definition is the one in
    // use.
    EXPECT_EQ(report.warnings[0], "texts.txt, line 2: the key \"Gold\" is defined at items.txt, line 1 already, which "
                                  "the game uses");
}

TEST(LocalisationTableCheckTest, CarriageReturnsRefuseTheTable) {
    struct Case {
        const char* what;
        std::string text;
        const char* where;
    };
    const Case cases[] = {
        {"CR LF line ends", Full("A") + "\r\n" + Full("B") + "\r\n", "t.txt, line 1"},
        {"one CR LF further down", Full("A") + "\n" + Full("B") + "\n" + Full("C") + "\r\n", "t.txt, line 3"},
        {"old Mac line ends", Full("A") + "\r" + Full("B"), "t.txt, line 1"},
    };
    for (const Case& c : cases) {
        ContentReport report;
        LocalisationTableCheck().CheckText(c.text, "t.txt", report);
        // Has to stop the test here, since the next lines read faults[0].
        ASSERT_EQ(report.faults.size(), 1u) << c.what;
        EXPECT_NE(report.faults[0].find(c.where), std::string::npos) << c.what << ": " << report.faults[0];
        EXPECT_NE(report.faults[0].find("carriage return"), std::string::npos) << c.what;
    }
    // A byte-order mark is no part of the first key and no fault.
    ContentReport report;
    LocalisationTableCheck().CheckText("\xEF\xBB\xBF" + Full("A") + "\n", "t.txt", report);
    EXPECT_TRUE(report.Ok());
    EXPECT_TRUE(report.warnings.empty()) << ::testing::PrintToString(report.warnings);
}

TEST(LocalisationTableCheckTest, Utf8IsCheckedByTheEncodingsOwnRules) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    // The bad cases sit at the edges of the encoding. C0 AF and E0 80 AF both spell 2F, which fits
    // in one byte; ED A0 80 gives U+D800, the first surrogate; F4 90 80 80 gives U+110000, one
    // past the highest valid F4 8F BF BF. E2 announces three bytes but only two are there, and E9
    // also opens a three-byte sequence that never follows.
    const Case cases[] = {
        {"plain text", "Loading...", true},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xBF", true},
        {"the highest code point", "\xF4\x8F\xBF\xBF", true},
        {"a lone continuation byte", "\x80", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a sequence cut at the end", "ab\xE2\x82", false},
        {"a Latin-1 byte", "caf\xE9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalisationTableCheck::IsValidUtf8(c.bytes), c.valid) << c.what;
}

TEST(LocalisationTableCheckTest, TheGamesTablesPassWithoutAWarning) {
    ContentReport report;
    // Shared by the four tables, so a key found in two of them would be warned of.
    LocalisationTableCheck defaults;
    for (const char* table : {"texts", "items", "world", "units"})
        defaults.CheckFile(std::string(BM_SOURCE_DIR "/assets/localization/") + table + ".txt", report);
    // A separate object, so a key that dialogs.txt shares with the other four is not reported as a
    // duplicate.
    LocalisationTableCheck().CheckFile(BM_SOURCE_DIR "/assets/localization/dialogs.txt", report);
    EXPECT_TRUE(report.Ok()) << report.Message();
    EXPECT_TRUE(report.warnings.empty()) << ::testing::PrintToString(report.warnings);

    // A file that cannot be found must end up as a fault in the report, not pass as an empty
    // table.
    ContentReport missing;
    LocalisationTableCheck().CheckFile(BM_SOURCE_DIR "/assets/localization/no-such-table.txt", missing);
    EXPECT_FALSE(missing.Ok());
}

}  // namespace
