/*
 * Puts the general helpers through tables of inputs and expected results: number texts, rounding,
 * stat values, weighted picks, parsing, joining and sprite sizing. Most helpers depend on their
 * arguments alone. The weighted picks also draw from the global random generator, so their tests
 * seed it just before each checked draw and repeat the draw on a second generator. The sprite
 * fitting test needs a small scene, since the helper changes an image and its rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Tools/Helpers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsReset.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
// Its magnitude is one more than the largest int, so code that negates the number as an int before
// writing digits would overflow.
constexpr int kIntMin = std::numeric_limits<int>::min();

class HelpersTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override { testsupport::ResetAllStatics(); }
};

TEST_F(HelpersTest, WholeNumbersShowGroupSeparators) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "0"},           {7, "7"},         {999, "999"},
        {1000, "1,000"},    {-1234, "-1,234"}, {1234567, "1,234,567"},
        {kIntMax, "2,147,483,647"}, {kIntMin, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(Helpers::NumberToString(c.number), c.text) << c.number;
}

TEST_F(HelpersTest, TwoDigitTextsPadWithAZeroButShowZeroAsOneDigit) {
    // The minus sign does not count as a digit, so -5 with two digits is -05. Padding never
    // shortens a number, and 1234 still gets its separator. Zero stays a single digit at either
    // width tried.
    const struct {
        int number, digits;
        const char* text;
    } cases[] = {
        {0, 2, "0"},   {7, 2, "07"},      {12, 2, "12"},  {123, 2, "123"},
        {-5, 2, "-05"}, {1234, 3, "1,234"}, {0, 3, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Helpers::NumberToString(c.number, c.digits), c.text) << c.number << " with " << c.digits;
}

TEST_F(HelpersTest, FloatTextsRoundSevenSignificantDigitsWithHalvesAwayFromZero) {
    // Two roundings follow each other, first to seven significant digits and then to the decimals
    // shown. The float nearest 0.35 is about 0.34999999, which becomes 0.3500000 and then 0.4;
    // rounding it directly would give 0.3. In the same way 16777216 has eight digits and comes out
    // as 16777220.
    const struct {
        float number;
        int decimals;
        const char* text;
    } cases[] = {
        {2.25f, 1, "2.3"},
        {3.14159f, 3, "3.14"},   // any count but 0 and 1 shows two decimals
        {3.14159f, -1, "3.14"},
        {0.35f, 1, "0.4"},       // the float lies below 0.35, its seven digits do not
        {9.995f, 2, "10.00"},    // the carry runs into the whole part
        {0.125f, 2, "0.13"},
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {1234.5f, 0, "1235"},     // no group separators in these patterns
        {1234567.0f, 2, "1234567.00"},
        {16777216.0f, 0, "16777220"},  // only seven digits survive
        {0.0f, 0, "0"},
        {0.0f, 2, "0.00"},
        {-0.04f, 1, "0.0"},       // no minus sign on a zero
        {-7.25f, 1, "-7.3"},
        {0.0004f, 2, "0.00"},
        {0.005f, 2, "0.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Helpers::NumberToString(c.number, c.decimals), c.text) << c.number << " with " << c.decimals;
    // Values that are not finite give a word whatever the number of decimals.
    EXPECT_EQ(Helpers::NumberToString(std::numeric_limits<float>::quiet_NaN(), 1), "NaN");
    EXPECT_EQ(Helpers::NumberToString(-std::numeric_limits<float>::infinity(), 0), "-Infinity");
}

TEST_F(HelpersTest, RoundingGoesHalfToEvenAndSaturates) {
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and the rule holds for
    // negative numbers too. Finite values outside the int range stop at its nearest end, while
    // infinities and NaN give 0. Truncation drops the fraction towards zero, so -2.9 gives -2.
    const struct {
        double value;
        int rounded, truncated;
    } cases[] = {
        {2.5, 2, 2},           {3.5, 4, 3},        {-2.5, -2, -2},   {-3.5, -4, -3},
        {0.5, 0, 0},           {1.5, 2, 1},        {2.4999, 2, 2},   {-2.9, -3, -2},
        {2147483646.5, 2147483646, 2147483646},    {2147483647.4, kIntMax, kIntMax},
        {1e10, kIntMax, kIntMax}, {-1e10, kIntMin, kIntMin},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0},
        {-std::numeric_limits<double>::infinity(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Helpers::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Helpers::TruncateToInt(c.value), c.truncated) << c.value;
    }
}

TEST_F(HelpersTest, TheStatFormulaAppliesThePercentAndTheMinimum) {
    EXPECT_FLOAT_EQ(Helpers::GetTotalStatValue(10, 5, 20, 1), 18.0f);
    EXPECT_FLOAT_EQ(Helpers::GetTotalStatValue(10, -20, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(Helpers::GetTotalStatValue(3, 0, 50, 0), 4.5f) << "no rounding";
    EXPECT_FLOAT_EQ(Helpers::GetTotalStatValue(10, 0, -150, -100), -5.0f) << "a minimum below the value leaves it";
}

// The weighted picks draw r with Range(0, total) from the game's generator; a second
// generator with the same seed tells which r each pick saw.
TEST_F(HelpersTest, WeightedItemWalksTheCountedEntriesUntilTheSumExceedsTheDraw) {
    IndexedItem a, b;
    // The weights add up to 4. A draw of 0 or 1 is below the first sum of 2 and picks a; a draw of
    // 2 or more passes on to the sum of 4 and picks b.
    const std::vector<ProcessedIndexedItem> pair = {{&a, 2}, {&b, 2}};
    bool sawA = false, sawB = false;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random probe(seed);
        const int r = probe.Range(0, 4);
        // Seeded right before the pick, so that its first draw equals the one made by the probe.
        // Another draw in between would break the match.
        engine::Random::Global().Seed(seed);
        const ProcessedIndexedItem* pick = Helpers::GetWeightedItem(pair);
        // An assertion that ends the test here, because the next lines read through the pointer.
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->IndexedItem, r < 2 ? &a : &b) << "r = " << r;
        EXPECT_EQ(pick, &pair[r < 2 ? 0 : 1]) << "the entry of the list itself";
        (r < 2 ? sawA : sawB) = true;
    }
    // Without this, seeds that only ever led to one entry would leave the other branch unchecked.
    EXPECT_TRUE(sawA && sawB);

    // Entries without an item count neither in the total nor in the walk.
    const std::vector<ProcessedIndexedItem> skipping = {{&a, 0}, {nullptr, 5}, {&b, 3}};
    // Only b counts, so the total is 3. If the 5 of the entry without an item were added, the
    // total would be 8 and draws could run past the weight of b.
    engine::Random::Global().Seed(7);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Helpers::GetWeightedItem(skipping)->IndexedItem, &b);
}

TEST_F(HelpersTest, WeightedItemOverNothingIsNone) {
    IndexedItem a;
    // In turn: no entries, an entry without an item, weights of zero, and a negative weight. In
    // each the usable total is not positive, so there is nothing to draw from.
    const std::vector<std::vector<ProcessedIndexedItem>> lists = {
        {}, {{nullptr, 4}}, {{&a, 0}, {&a, 0}}, {{&a, -3}},
    };
    for (const auto& list : lists) EXPECT_EQ(Helpers::GetWeightedItem(list), nullptr) << list.size() << " entries";
}

TEST_F(HelpersTest, WeightedIntPicksByWeightAndFallsBackToTheLastIndex) {
    const std::vector<int> weights = {1, 0, 3};
    bool sawFirst = false, sawLast = false;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random probe(seed);
        const int r = probe.Range(0, 4);
        engine::Random::Global().Seed(seed);
        const int index = Helpers::GetWeightedInt(weights);
        // The running sums are 1, 1 and 4. A draw of 0 picks index 0; a draw of 1 does not lie
        // below the second sum, which is still 1, so the walk goes on to index 2.
        EXPECT_EQ(index, r < 1 ? 0 : 2) << "r = " << r << "; a weight of 0 is never picked";
        (index == 0 ? sawFirst : sawLast) = true;
    }
    EXPECT_TRUE(sawFirst && sawLast);

    // With a total of zero the answer is the size less one, which is 2 for three weights and -1
    // for an empty list. A caller must check for -1 before using it as an index.
    EXPECT_EQ(Helpers::GetWeightedInt(std::vector<int>{0, 0, 0}), 2);
    EXPECT_EQ(Helpers::GetWeightedInt(std::vector<int>{}), -1);
    // Weights whose sum passes the int range still draw over the whole sum.
    EXPECT_LT(Helpers::GetWeightedInt(std::vector<int>{kIntMax, kIntMax, 0}), 2);
}

TEST_F(HelpersTest, ParsingFallsBackToItsDefaults) {
    // The float parser reports failure with the lowest float and the int parser with 0, so a
    // failed int looks the same as a parsed zero. Spaces around the number and a leading plus are
    // accepted. The text 1e3 is a float but not an int, and 99999999999 fits a float but exceeds
    // the int range.
    const float lowest = std::numeric_limits<float>::lowest();
    const struct {
        const char* text;
        float asFloat;
        int asInt;
    } cases[] = {
        {"42", 42.0f, 42},        {" -7 ", -7.0f, -7},  {"+4", 4.0f, 4},
        {"1.5", 1.5f, 0},         {"1e3", 1000.0f, 0},  {"1,5", lowest, 0},
        {"", lowest, 0},          {"abc", lowest, 0},   {"12abc", lowest, 0},
        {"inf", lowest, 0},       {"nan", lowest, 0},   {"1e40", lowest, 0},
        {"99999999999", 99999999999.0f, 0},            {"+-3", lowest, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Helpers::StringToFloat(c.text), c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(Helpers::StringToInt(c.text), c.asInt) << '"' << c.text << '"';
    }
}

TEST_F(HelpersTest, DatesParseOrGiveTheSmallestDate) {
    constexpr std::int64_t kYear2000 = 630822816000000000;  // 2000-01-01 00:00:00
    constexpr std::int64_t kSecond = DateTime::TicksPerSecond;
    EXPECT_EQ(Helpers::StringToDate("2000-01-01").utcTicks, kYear2000);
    EXPECT_EQ(Helpers::StringToDate("2000-01-01T00:01").utcTicks, kYear2000 + 60 * kSecond);
    // January and February of 2000 have 31 + 29 days, so the first of March begins 60 days into
    // the year.
    EXPECT_EQ(Helpers::StringToDate("2000-03-01 10:20:30").utcTicks,
              kYear2000 + ((31 + 29) * 86400 + 10 * 3600 + 20 * 60 + 30) * kSecond)
        << "2000 is a leap year";
    // These cover a leap day in a common year, month 13, hour 24, fields without their leading
    // zero, trailing text and year 0. Each gives the default date instead of being carried over
    // into a valid one.
    for (const char* bad : {"", "garbage", "2023-02-29", "2000-13-01", "2000-01-01 24:00", "2000-1-1",
                            "2000-01-01 10:20:30x", "0000-01-01"})
        EXPECT_EQ(Helpers::StringToDate(bad), DateTime{}) << '"' << bad << '"';
}

TEST_F(HelpersTest, ConcatenationJoinsInOrder) {
    const std::vector<std::string> parts = {"a", "", "bc", "", "d"};
    EXPECT_EQ(Helpers::ConcatenatedString(parts), "abcd");
    EXPECT_EQ(Helpers::ConcatenatedString({}), "");
}

TEST_F(HelpersTest, FittingASpriteKeepsItsAspectInsideTheSquare) {
    // Declared before the scene, so it is destroyed after it.
    engine::Engine running;
    engine::Scene scene(0, "helpers");
    engine::GameObject* object = scene.CreateObject("picture");
    auto* rect = object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    // A size that none of the cases expects, so a call that left the rectangle alone would show.
    rect->sizeDelta = {3, 3};

    // The longer side becomes 10 and the other keeps the ratio: a 1 by 2 sprite gets a width of 10
    // * 1 / 2 = 5, and a 4 by 1 sprite a height of 10 * 1 / 4 = 2.5.
    const struct {
        engine::Vec2 spriteSize;
        engine::Vec2 rectSize;
    } cases[] = {
        {{1, 2}, {5, 10}},  // tall: the height fills the square
        {{4, 1}, {10, 2.5f}},
        {{2, 2}, {10, 10}},
        {{0, 0}, {10, 10}},  // no area to measure: a square
    };
    for (const auto& c : cases) {
        engine::Sprite sprite;
        sprite.size = c.spriteSize;
        // Switched off first, so the check below shows that the call switches the image on again.
        image->SetEnabled(false);
        Helpers::FitSpriteToImage(&sprite, image, 10);
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(image->sprite, &sprite);
        EXPECT_EQ(rect->sizeDelta, c.rectSize) << c.spriteSize.x << " x " << c.spriteSize.y;
    }

    const engine::Vec2 before = rect->sizeDelta;
    Helpers::FitSpriteToImage(nullptr, image, 4);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(rect->sizeDelta, before) << "without a sprite only the image is switched off";
}

TEST_F(HelpersTest, SpriteScaleMeasuresTheChosenSide) {
    engine::Sprite sprite;
    sprite.size = {2, 4};
    const struct {
        int type;
        float scale;
    } cases[] = {{2, 2.0f}, {1, 4.0f}, {0, 2.0f}, {7, 2.0f}};
    // Type 1 divides by the width, 8 / 2 = 4, and type 2 by the height, 8 / 4 = 2. Types 0 and 7
    // give the same as type 2 here. The last argument then multiplies the result, and all three
    // axes get the same scale.
    for (const auto& c : cases) {
        const engine::Vec3 s = Helpers::SpriteScaleForWorldSize(&sprite, 8, c.type, 0.5f);
        EXPECT_EQ(s, (engine::Vec3{c.scale * 0.5f, c.scale * 0.5f, c.scale * 0.5f})) << "type " << c.type;
    }
    engine::Sprite flat;
    flat.size = {3, 0};
    EXPECT_EQ(Helpers::SpriteScaleForWorldSize(&flat, 8, 2, 1), (engine::Vec3{1, 1, 1})) << "no division by 0";
    EXPECT_EQ(Helpers::SpriteScaleForWorldSize(nullptr, 8, 2, 1), (engine::Vec3{1, 1, 1}));
}

}  // namespace
