#pragma once
// How much room a text takes: its rich-text runs cut into words and the words into lines,
// measured with the game's font. The window draws exactly these lines, so what is measured
// headless is what is seen in the window. Without the font, sizes are a fixed estimate from
// the font size, so runs stay deterministic.

#include <string>
#include <vector>

#include "engine/core/Math.h"

struct _TTF_Font;

namespace engine {

class Text;

// One word with the spaces after it, in one run's colour and size.
struct TextPiece {
    std::string text;
    Color color;
    int size = 14;
    float advance = 0;  // the width it takes, spaces included
    float visible = 0;  // the width of the word without the spaces after it
    float height = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;  // up to the end of its last word; trailing spaces do not count
    float height = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;  // the widest line
    float height = 0; // all lines
};

// Cuts the text into lines: at each newline, and, when maxWidth > 0, before the word that
// would cross maxWidth. A word wider than maxWidth keeps a line of its own. An empty text
// has no lines. `fontScale` multiplies every run's size (texts on world canvases).
TextBlock LayoutTextBlock(const Text& text, float maxWidth, float fontScale = 1);

// The preferred width and height of the text in pixels, wrapped within maxWidth when it is
// above 0.
Vec2 MeasureText(const Text& text, float maxWidth);

// The font texts are measured (and drawn) with; the window sets its own. Fonts already open
// at another path are closed.
void SetTextFontPath(const std::string& path);
const std::string& TextFontPath();
// The font at a size (clamped to 1..400), opened once; nullptr when it cannot be opened.
_TTF_Font* TextFont(int size);

}  // namespace engine
