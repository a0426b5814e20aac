#pragma once
// How a unit picks whom to attack.

#include <optional>
#include <string_view>

enum class TARGET_SEEK_STRATEGY {
    NEAREST = 0,
};

inline std::optional<TARGET_SEEK_STRATEGY> TargetSeekStrategyFromString(std::string_view text) {
    if (text == "NEAREST") return TARGET_SEEK_STRATEGY::NEAREST;
    return std::nullopt;
}
