/*
 * Splits tagged text into styled runs by walking from one '<' to the next with a stack of styles.
 * An opening tag pushes a copy of the top style with its colour or size changed, the matching
 * closing tag pops it, and text is emitted in the style on top. What is not understood is emitted
 * as text, so a malformed tag never stops the parse.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    // The end is data() + 2 whatever the view's length, so the caller must pass two characters;
    // ParseColor's length check sees to that.
    const auto [end, ec] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (ec != std::errc() || end != two.data() + 2) return std::nullopt;
    return value;
}

std::optional<Color> ParseColor(std::string_view v, float baseAlpha) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    float parts[4] = {0, 0, 0, baseAlpha};
    // Seven characters give three rounds and leave the alpha at baseAlpha; nine give a fourth that
    // replaces it. "#FF8000" becomes 1, 128/255 and 0.
    for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        const auto byte = HexByte(v.substr(1 + i * 2, 2));
        if (!byte) return std::nullopt;
        parts[i] = static_cast<float>(*byte) / 255.0f;
    }
    return Color(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<int> ParseSize(std::string_view v) {
    int size = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return std::nullopt;
    return size;
}

struct Style {
    Color color;
    int size;
    bool isColor;  // which tag opened it
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int baseSize) {
    std::vector<TextRun> runs;
    std::vector<Style> open{{baseColor, baseSize, false}};
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Style& s = open.back();
        // Merging also rejoins text cut at a stray '<': "a<b>c" is emitted as "a", "<" and "b>c"
        // but ends up as one run.
        if (!runs.empty() && runs.back().color == s.color && runs.back().size == s.size)
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), s.color, s.size});
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        emit(text.substr(i, lt - i));
        const std::size_t gt = text.find('>', lt);
        if (gt == std::string_view::npos) {
            emit(text.substr(lt));
            break;
        }
        const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        bool understood = false;
        if (tag.starts_with("color=")) {
            if (auto c = ParseColor(tag.substr(6), baseColor.a)) {
                open.push_back({*c, open.back().size, true});
                understood = true;
            }
        } else if (tag.starts_with("size=")) {
            if (auto s = ParseSize(tag.substr(5))) {
                open.push_back({open.back().color, *s, false});
                understood = true;
            }
        } else if (tag == "/color" || tag == "/size") {
            const bool isColor = tag == "/color";
            // Only the innermost tag can be closed: a "/color" while a size is on top stays text.
            // The base style at the bottom is never popped, so open.back() is valid throughout.
            if (open.size() > 1 && open.back().isColor == isColor) {
                open.pop_back();
                understood = true;
            }
        }
        if (understood) {
            i = gt + 1;
        } else {
            // Only the '<' is taken as text: what follows may hold a real tag.
            emit(text.substr(lt, 1));
            i = lt + 1;
        }
    }
    return runs;
}

}  // namespace engine
