/*
 * Checks the exact keys and values that LoadSaveTools writes for arrays, and what its loads make
 * of short, foreign or missing entries. A listing store replaces the usual one and keeps each
 * value with its kind, so a whole save can be compared as a map. Saving tests run a save and read
 * the map; loading tests fill the store by hand and then load. The fixture puts the store in place
 * for each test, and one test takes it out again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "support/StaticsReset.h"

namespace {

// A store that keeps every value with its kind, so a test sees exactly what was written.
class ListingStore final : public engine::Preferences {
public:
    using Value = std::variant<int, std::string>;
    // A value of the other kind counts as absent and gives the default, so an element saved with
    // the wrong kind cannot pass for a right one.
    int GetInt(std::string_view key, int defaultValue = 0) const override {
        const auto it = values.find(key);
        return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        const auto it = values.find(key);
        return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                     : std::string(defaultValue);
    }
    void SetInt(std::string_view key, int value) override { values[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
    }
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    void DeleteKey(std::string_view key) override {
        const auto it = values.find(key);
        // The check is needed because erasing the end position is undefined behaviour.
        if (it != values.end()) values.erase(it);
    }
    void DeleteAll() override { values.clear(); }
    void Flush() override { ++flushes; }

    // The transparent comparison lets find take a string_view without building a string for it.
    std::map<std::string, Value, std::less<>> values;
    int flushes = 0;
};

class LoadSaveToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        LoadSaveTools::SetStore(&store);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    ListingStore store;
};

const DateTime kMarch{639'090'772'130'000'000, DateTimeKind::Local};  // 2026-03-14 09:26:53 UTC
// The text form in which a date is expected in the store: its binary form in decimal.
std::string Text(const DateTime& date) { return std::to_string(date.ToBinary()); }

TEST_F(LoadSaveToolsTest, ArraysAreLaidOutUnderTheirLengthAndNumberedKeys) {
    using Values = std::map<std::string, ListingStore::Value, std::less<>>;
    // Long enough for an element number with four digits, one more than the padding asks for.
    const std::vector<int> thousand(1000, 7);
    struct Case {
        const char* what;
        std::function<void()> save;
        Values written;
    };
    const Case cases[] = {
        {"three integers, three digits",
         [] {
             LoadSaveTools::SaveIntArray({5, 0, -2}, "Currencies");
         },
         {{"Currencies_LENGTH", 3}, {"Currencies_001", 5}, {"Currencies_002", 0}, {"Currencies_003", -2}}},
        {"an empty array: its length alone",
         [] { LoadSaveTools::SaveIntArray({}, "Currencies"); },
         {{"Currencies_LENGTH", 0}}},
        {"texts, unpadded",
         [] {
             LoadSaveTools::SaveStringArray({"Ada", ""}, "PlayersNames");
         },
         {{"PlayersNames_LENGTH", 2}, {"PlayersNames_1", "Ada"}, {"PlayersNames_2", ""}}},
        {"dates, three digits",
         [] {
             // The default date has a binary form of 0, so it is stored as the text 0 and not left
             // out.
             LoadSaveTools::SaveDateTimeArray({kMarch, DateTime{}}, "Times");
         },
         {{"Times_LENGTH", 2}, {"Times_001", Text(kMarch)}, {"Times_002", "0"}}},
        {"element 1000 of an integer array",
         [&] { LoadSaveTools::SaveArrayEntryInt(thousand, 999, "Big"); },
         {{"Big_LENGTH", 1000}, {"Big_1000", 7}}},
        {"one text element",
         [] {
             // The index counts from 0 but the keys from 1, so index 1 goes to Names_2. The length
             // is written along with the element, while the other elements stay unwritten.
             LoadSaveTools::SaveArrayEntryString({"a", "b", "c"}, 1, "Names");
         },
         {{"Names_LENGTH", 3}, {"Names_2", "b"}}},
        {"one date element",
         [] {
             LoadSaveTools::SaveDateTimeArrayEntry({DateTime{}, kMarch}, 1, "Times");
         },
         {{"Times_LENGTH", 2}, {"Times_002", Text(kMarch)}}},
        {"an element past the end",
         [] {
             // For an array of two, index 2 is one past the end. Nothing at all is written then,
             // not even the length.
             LoadSaveTools::SaveArrayEntryInt({1, 2}, 2, "Short");
         },
         {}},
        {"a negative element", [] { LoadSaveTools::SaveArrayEntryString({"a"}, -1, "Short"); }, {}},
        {"a date element of an empty array", [] { LoadSaveTools::SaveDateTimeArrayEntry({}, 0, "Short"); }, {}},
    };
    for (const Case& c : cases) {
        // Emptied before each save, so the comparison of the whole map also catches keys that
        // should not have been written.
        store.values.clear();
        c.save();
        EXPECT_EQ(store.values, c.written) << c.what;
    }
    EXPECT_EQ(store.flushes, 0) << "array saves never flush";
    LoadSaveTools::SavePrefs();
    EXPECT_EQ(store.flushes, 1);
}

TEST_F(LoadSaveToolsTest, LoadsReadAsManyElementsAsTheArrayHoldsWhateverTheStoredLength) {
    // The stored length of 5 fits neither array loaded below. The size of the caller's array
    // decides how many elements are read, so callers must size it first.
    store.SetInt("Levels_LENGTH", 5);
    store.SetInt("Levels_001", 7);
    store.SetInt("Levels_002", 8);
    store.SetInt("Levels_004", 9);
    store.SetInt("Levels_1", 99);  // a text-style key is not an integer element

    std::vector<int> three(3, 0), none;
    LoadSaveTools::LoadIntArray(three, "Levels", -1);
    LoadSaveTools::LoadIntArray(none, "Levels", -1);
    // Levels_003 is absent and gives the default of -1. Levels_004 lies beyond the three elements
    // and is not read.
    EXPECT_EQ(three, (std::vector<int>{7, 8, -1}));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(LoadSaveTools::GetArrayLength("Levels"), 5);
    EXPECT_EQ(LoadSaveTools::GetArrayLength("Absent"), 0);

    store.SetString("Names_1", "Ada");
    store.SetString("Names_003", "padded keys are not text elements");
    // Filled beforehand to show that absent elements are overwritten with an empty text and do not
    // keep their old value.
    std::vector<std::string> names(3, "stale");
    LoadSaveTools::LoadStringArray(names, "Names");
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "", ""}));

    const DateTime fallback{42, DateTimeKind::Local};
    store.SetString("Times_001", Text(kMarch));
    store.SetString("Times_002", "");
    store.SetString("Times_003", "soon");
    // Of the four elements the first is readable, the second empty, the third not a number and the
    // fourth absent; the last three all take the fallback.
    std::vector<DateTime> times(4);
    LoadSaveTools::LoadDateTimeArray(times, "Times", fallback);
    EXPECT_EQ(times, (std::vector<DateTime>{kMarch, fallback, fallback, fallback}));
}

TEST_F(LoadSaveToolsTest, NumbersArePaddedToAtLeastTheirWidth) {
    struct Case {
        int number;
        int digits;
        const char* text;
    };
    // The width counts digits only, so -7 becomes -007 with the sign in front. Longer numbers are
    // never cut. The smallest int is included because its magnitude does not fit an int.
    const Case cases[] = {{1, 3, "001"}, {7, 3, "007"},    {999, 3, "999"}, {1000, 3, "1000"},
                          {0, 3, "000"}, {12, 5, "00012"}, {-7, 3, "-007"}, {INT_MIN, 3, "-2147483648"}};
    for (const Case& c : cases) EXPECT_EQ(LoadSaveTools::ZeroPadded(c.number, c.digits), c.text) << c.number;
    // Integers and dates use the padded key and texts the plain one, so the two forms must not be
    // swapped when reading saved data.
    EXPECT_EQ(LoadSaveTools::ElementKey("K", 12), "K_012");
    EXPECT_EQ(LoadSaveTools::TextElementKey("K", 12), "K_12");
    EXPECT_EQ(LoadSaveTools::LengthKey("K"), "K_LENGTH");
}

TEST_F(LoadSaveToolsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDroppedWithALogLine) {
    LoadSaveTools::SetStore(nullptr);
    // Starts capturing before the save, so that the line logged for the dropped write is caught.
    engine::LogCapture log;
    LoadSaveTools::SaveIntArray({1, 2}, "Dropped");
    EXPECT_TRUE(log.Contains("Dropped_LENGTH"));
    std::vector<int> values(2, 0);
    LoadSaveTools::LoadIntArray(values, "Dropped", 3);
    EXPECT_EQ(values, (std::vector<int>{3, 3}));
    EXPECT_EQ(LoadSaveTools::GetArrayLength("Dropped"), 0);
    // Must do nothing when no store is set.
    LoadSaveTools::SavePrefs();
    // The fixture's store was detached at the start, so none of the writes may have reached it.
    EXPECT_TRUE(store.values.empty());
}

}  // namespace
