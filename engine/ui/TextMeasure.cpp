/*
 * Breaks rich text into words and lines and adds up their sizes. LayoutTextBlock measures each
 * word through Measure, which asks TextFont for a font and falls back to an estimate when there is
 * none; CloseLine then fixes a line's size and adds it to the block. The open fonts live in one
 * cache shared by the whole process, keyed by size for the current path, and changing the path
 * empties it.
 */
#include "engine/ui/TextMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct FontCache {
    std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    bool initTried = false;
    bool ttfReady = false;
    bool warned = false;
    std::map<int, TTF_Font*> fonts;  // nullptr: could not be opened

    // Pointers handed out earlier by TextFont dangle after this, so callers must fetch the font
    // again once the path changes.
    void CloseAll() {
        for (auto& [size, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
    }
};

FontCache& Cache() {
    // Kept for the whole process: the fonts stay open while any text is measured or drawn.
    static FontCache* cache = new FontCache();
    return *cache;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte accented letter
// counts once.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Width and height of one string at one size.
Vec2 Measure(const std::string& s, int size) {
    if (TTF_Font* font = TextFont(size)) {
        int w = 0, h = 0;
        if (s.empty()) return {0, static_cast<float>(TTF_FontHeight(font))};
        if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    // The estimate: each character a little over half the size wide, lines 1.2 sizes high.
    const float px = static_cast<float>(std::clamp(size, 1, 400));
    // Three characters at size 20 come to 33 wide and 24 high.
    return {std::round(static_cast<float>(CodePoints(s)) * px * 0.55f), std::round(px * 1.2f)};
}

float LineSkip(int size) {
    if (TTF_Font* font = TextFont(size)) return static_cast<float>(TTF_FontLineSkip(font));
    return std::round(static_cast<float>(std::clamp(size, 1, 400)) * 1.2f);
}

void CloseLine(TextBlock& block, int baseSize) {
    TextLine& line = block.lines.back();
    line.width = 0;
    line.height = 0;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const TextPiece& p = line.pieces[i];
        // Only the last piece drops its trailing spaces; those between words still take room.
        line.width += i + 1 == line.pieces.size() ? p.visible : p.advance;
        line.height = std::max(line.height, p.height);
    }
    // A line without pieces, such as one between two newlines, still needs a height to push the
    // following lines down.
    if (line.height == 0) line.height = LineSkip(baseSize);
    block.width = std::max(block.width, line.width);
    block.height += line.height;
}

}  // namespace

void SetTextFontPath(const std::string& path) {
    FontCache& cache = Cache();
    if (path == cache.path) return;
    cache.CloseAll();
    cache.path = path;
    // A new path may give its own warning; within one path only the first failure is logged.
    cache.warned = false;
}

const std::string& TextFontPath() { return Cache().path; }

TTF_Font* TextFont(int size) {
    FontCache& cache = Cache();
    size = std::clamp(size, 1, 400);
    // A stored nullptr is returned as well, so a size that failed is not tried again until the
    // path changes. Clamping beforehand lets sizes outside the range share the entry of the
    // nearest limit.
    if (auto it = cache.fonts.find(size); it != cache.fonts.end()) return it->second;
    if (!cache.initTried) {
        // Set before the attempt, so a failed start of the library is final and every later size
        // is estimated.
        cache.initTried = true;
        cache.ttfReady = TTF_Init() == 0;  // needs no video; never undone, the fonts outlive the window
    }
    TTF_Font* font = cache.ttfReady ? TTF_OpenFont(cache.path.c_str(), size) : nullptr;
    if (!font && !cache.warned) {
        cache.warned = true;
        Log::Warning("The font " + cache.path + " cannot be opened (" + TTF_GetError() +
                     "): text sizes are estimated from the font size.");
    }
    cache.fonts[size] = font;
    return font;
}

TextBlock LayoutTextBlock(const Text& text, float maxWidth, float fontScale) {
    TextBlock block;
    if (text.text.empty()) return block;
    block.lines.emplace_back();
    // Carried over from run to run, so a change of colour or size in the middle of a line does not
    // break it.
    float lineWidth = 0;  // advances of the pieces on the current line
    std::vector<TextRun> runs = ParseRichText(text.text, text.color, text.fontSize);
    // Texts on world canvases have their sizes in canvas units: each run grows by the
    // canvas's pixels per unit.
    if (fontScale != 1)
        for (TextRun& run : runs) run.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * fontScale)));
    for (const TextRun& run : runs) {
        std::size_t start = 0;
        while (start <= run.text.size()) {
            const std::size_t nl = run.text.find('\n', start);
            const std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            std::size_t at = 0;
            while (at < part.size()) {
                std::size_t end = part.find_first_of(' ', at);
                // The piece runs on to the next non-space: "ab  cd" gives "ab  " and then "cd".
                // Leading spaces form a piece of their own, with visible 0.
                end = end == std::string::npos ? part.size() : part.find_first_not_of(' ', end);
                if (end == std::string::npos) end = part.size();
                TextPiece piece;
                piece.text = part.substr(at, end - at);
                piece.color = run.color;
                piece.size = run.size;
                const Vec2 whole = Measure(piece.text, run.size);
                piece.advance = whole.x;
                piece.height = whole.y;
                const std::size_t last = piece.text.find_last_not_of(' ');
                piece.visible = last == std::string::npos ? 0
                                : last + 1 == piece.text.size() ? whole.x
                                                                : Measure(piece.text.substr(0, last + 1), run.size).x;
                // The spaces after a word do not count against the right edge.
                if (maxWidth > 0 && lineWidth > 0 && lineWidth + piece.visible > maxWidth) {
                    // Reached only when the line already holds something, so a word wider than
                    // maxWidth does not leave an empty line before it.
                    CloseLine(block, text.fontSize);
                    block.lines.emplace_back();
                    lineWidth = 0;
                }
                // The full advance counts here, unlike in the wrap test. With maxWidth 100 and 60
                // used, a word of visible 40 and advance 45 still fits; the line then stands at
                // 105 and the next piece wraps.
                lineWidth += piece.advance;
                block.lines.back().pieces.push_back(std::move(piece));
                at = end;
            }
            if (nl == std::string::npos) break;
            CloseLine(block, text.fontSize);
            // Opened even when nothing follows, so a text ending in a newline has an empty last
            // line.
            block.lines.emplace_back();
            lineWidth = 0;
            start = nl + 1;
        }
    }
    // The last line is still open here; without this its size would be missing from the block.
    CloseLine(block, text.fontSize);
    return block;
}

Vec2 MeasureText(const Text& text, float maxWidth) {
    const TextBlock block = LayoutTextBlock(text, maxWidth);
    return {block.width, block.height};
}

}  // namespace engine
