// Text sizes measured with the game's font, wrapped as the window wraps them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"

using namespace engine;

namespace {

Text Make(const std::string& s, int size = 20) {
    Text t;
    t.text = s;
    t.fontSize = size;
    return t;
}

const std::string kLong = "The airship drops its hook over the reeds and brings back three crates of marsh salt";

TEST(TextMeasureTest, GrowsWithTheTextAndIgnoresTags) {
    const Vec2 empty = MeasureText(Make(""), 0);
    const Vec2 gold = MeasureText(Make("Gold"), 0);
    const Vec2 more = MeasureText(Make("Gold and gems"), 0);
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, 0);
    EXPECT_GT(gold.x, 0);
    EXPECT_GT(gold.y, 0);
    EXPECT_GT(more.x, gold.x);
    EXPECT_EQ(more.y, gold.y);  // still one line
    // Colour tags take no room; a second call gives the same answer.
    const Vec2 tinted = MeasureText(Make("<color=#FF0000>Gold</color>"), 0);
    EXPECT_EQ(tinted.x, gold.x);
    EXPECT_EQ(tinted.y, gold.y);
    const Vec2 again = MeasureText(Make("Gold and gems"), 0);
    EXPECT_EQ(again.x, more.x);
    EXPECT_EQ(again.y, more.y);
}

TEST(TextMeasureTest, HonoursTheSizeTag) {
    const Vec2 small = MeasureText(Make("Level up"), 0);
    const Vec2 big = MeasureText(Make("<size=40>Level</size> up"), 0);
    const Vec2 allBig = MeasureText(Make("Level up", 40), 0);
    EXPECT_GT(big.x, small.x);
    EXPECT_LT(big.x, allBig.x);
    EXPECT_EQ(big.y, allBig.y);  // the line is as tall as its tallest run
    EXPECT_GT(big.y, small.y);
}

TEST(TextMeasureTest, WrapsWithinTheWidth) {
    const Text text = Make(kLong);
    const Vec2 oneLine = MeasureText(text, 0);
    for (const float share : {0.6f, 0.3f, 0.15f}) {
        SCOPED_TRACE(share);
        const float maxWidth = oneLine.x * share;
        const Vec2 wrapped = MeasureText(text, maxWidth);
        const TextBlock block = LayoutTextBlock(text, maxWidth);
        EXPECT_LE(wrapped.x, maxWidth);
        EXPECT_GT(wrapped.x, maxWidth * 0.5f);  // lines are filled, not one word each
        EXPECT_GE(block.lines.size(), static_cast<std::size_t>(1.0f / share));
        EXPECT_EQ(wrapped.y, oneLine.y * static_cast<float>(block.lines.size()));
        // Every word is kept, in order.
        std::string joined;
        for (const TextLine& line : block.lines)
            for (const TextPiece& p : line.pieces) joined += p.text;
        EXPECT_EQ(joined, kLong);
    }
    // A width wider than the text changes nothing.
    const Vec2 wide = MeasureText(text, oneLine.x + 1);
    EXPECT_EQ(wide.x, oneLine.x);
    EXPECT_EQ(wide.y, oneLine.y);
}

TEST(TextMeasureTest, NewlinesAndOverlongWords) {
    const Vec2 one = MeasureText(Make("Gold"), 0);
    const Vec2 three = MeasureText(Make("Gold\n\nGems"), 0);
    EXPECT_EQ(three.y, one.y * 3);  // the empty line keeps its height
    // A word wider than the width keeps a line of its own, unbroken.
    const Vec2 word = MeasureText(Make("Unbreakablecottongrass"), 0);
    const TextBlock block = LayoutTextBlock(Make("a Unbreakablecottongrass b"), word.x / 2);
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(block.lines[1].width, word.x);
    EXPECT_EQ(block.width, word.x);
}

TEST(TextMeasureTest, WithoutTheFontSizesAreAnEstimateWithOneLogLine) {
    const std::string font = TextFontPath();
    const Vec2 real = MeasureText(Make("Gold and gems"), 0);
    Vec2 first, second, wrapped;
    std::size_t lines = 0;
    {
        LogCapture log;
        SetTextFontPath("/nonexistent/font.ttf");
        first = MeasureText(Make("Gold and gems"), 0);
        second = MeasureText(Make("Gold and gems", 30), 0);
        wrapped = MeasureText(Make(kLong), first.x);
        lines = log.Lines().size();
        EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    }
    SetTextFontPath(font);
    EXPECT_EQ(lines, 1u);
    EXPECT_GT(first.x, 0);
    EXPECT_GT(second.x, first.x);
    EXPECT_GT(wrapped.y, first.y);
    EXPECT_LE(wrapped.x, first.x);
    // Back on the font, the measure is the font's again.
    const Vec2 back = MeasureText(Make("Gold and gems"), 0);
    EXPECT_EQ(back.x, real.x);
    EXPECT_EQ(back.y, real.y);
}

}  // namespace
