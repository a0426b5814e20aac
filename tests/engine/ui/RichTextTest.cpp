/*
 * Runs marked-up strings through ParseRichText and compares the runs of text, colour and size that
 * come back. Most inputs sit in one table, parsed with the same base colour and a size of 14, so a
 * run outside any accepted tag carries those values. A separate test uses a see-through base
 * colour, which the table's opaque one cannot cover.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

constexpr Color kBase{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// Alpha 80 in hex is 128 of 255, about 0.502, so 0.5 would not match.
constexpr Color kHalfGreen{0, 1, 0, 128.0f / 255.0f};

struct Case {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, SplitsTextIntoRunsOfColourAndSize) {
    // A tag that is not accepted stays as plain text and does not split the run around it.
    const std::vector<Case> cases = {
        {"plain", "Gold 12", {{"Gold 12", kBase, 14}}},
        {"colour", "a<color=#FF0000>b</color>c", {{"a", kBase, 14}, {"b", kRed, 14}, {"c", kBase, 14}}},
        {"colour with alpha", "<color=#00FF0080>x</color>", {{"x", kHalfGreen, 14}}},
        {"lower-case hex", "<color=#ff0000>x</color>", {{"x", kRed, 14}}},
        {"size", "<size=30>Big</size> small", {{"Big", kBase, 30}, {" small", kBase, 14}}},
        {"nested", "<size=20>a<color=#FF0000>b</color>c</size>",
         {{"a", kBase, 20}, {"b", kRed, 20}, {"c", kBase, 20}}},
        {"unclosed tag runs to the end", "<color=#FF0000>red", {{"red", kRed, 14}}},
        {"unknown tag stays", "<b>bold</b>", {{"<b>bold</b>", kBase, 14}}},
        {"bad colour stays", "<color=red>x</color>", {{"<color=red>x</color>", kBase, 14}}},
        {"short hex stays", "<color=#F00>x", {{"<color=#F00>x", kBase, 14}}},
        {"bad size stays", "<size=0>x<size=big>", {{"<size=0>x<size=big>", kBase, 14}}},
        {"closing with nothing open stays", "a</color>b", {{"a</color>b", kBase, 14}}},
        {"mismatched close stays", "<size=20>a</color>b</size>", {{"a</color>b", kBase, 20}}},
        {"lone angle brackets", "1 < 2 > 0 <", {{"1 < 2 > 0 <", kBase, 14}}},
        {"tag inside broken one", "<<size=20>x", {{"<", kBase, 14}, {"x", kBase, 20}}},
        {"empty", "", {}},
        {"only tags", "<color=#FF0000></color>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, kBase, 14), c.runs) << c.name;
}

TEST(RichTextTest, ColourWithoutAlphaKeepsTheTextsAlpha) {
    const auto runs = ParseRichText("<color=#FF0000>x</color>", {1, 1, 1, 0.25f}, 14);
    // Stops here on a wrong count, as runs[0] on an empty list would be undefined.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, Color(1, 0, 0, 0.25f));
}

}  // namespace
