#pragma once
// A side along the level's one axis: where an encounter's visitor walks off to.

#include <optional>
#include <string_view>

enum class DIRECTION_1D {
    NONE = 0,
    LEFT = 1,
    RIGHT = 2,
};

// The side named in content ("NONE", "LEFT", "RIGHT"); nothing for other text.
inline std::optional<DIRECTION_1D> Direction1DFromString(std::string_view text) {
    if (text == "NONE") return DIRECTION_1D::NONE;
    if (text == "LEFT") return DIRECTION_1D::LEFT;
    if (text == "RIGHT") return DIRECTION_1D::RIGHT;
    return std::nullopt;
}
