#pragma once
// Rich text: <color=#RRGGBB> or <color=#RRGGBBAA> and <size=N> tags, closed by </color> and
// </size>, nested freely. A tag that is not one of these, or not well formed, or a closing
// tag with nothing open, stays in the text as it was written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    int size = 14;
    bool operator==(const TextRun&) const = default;
};

// Splits the text into runs of one colour and size; neighbouring runs that look the same are
// merged, and no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int baseSize);

}  // namespace engine
