/*
 * Converts game states to their names and back through one shared table.
 */
#include "Scripts/Variables/GAME_STATE.h"

#include <array>
#include <utility>

namespace {
// A new state needs a row here and a larger array size.
constexpr std::array<std::pair<GAME_STATE, std::string_view>, 8> kNames{{
    {GAME_STATE::INITIALIZING, "INITIALIZING"},
    {GAME_STATE::MAIN_MENU, "MAIN_MENU"},
    {GAME_STATE::GAME_ON, "GAME_ON"},
    {GAME_STATE::GAME_PAUSED, "GAME_PAUSED"},
    {GAME_STATE::ENCOUNTER, "ENCOUNTER"},
    {GAME_STATE::LEVEL_FINISHED, "LEVEL_FINISHED"},
    {GAME_STATE::CRAFTING, "CRAFTING"},
    {GAME_STATE::SHOP, "SHOP"},
}};
}  // namespace

// "UNKNOWN" isn't in the table, so GameStateFromString doesn't read it back as a state.
std::string_view ToString(GAME_STATE state) {
    for (const auto& [s, name] : kNames)
        if (s == state) return name;
    return "UNKNOWN";
}

// The match is exact, including upper case.
std::optional<GAME_STATE> GameStateFromString(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (n == name) return s;
    return std::nullopt;
}
