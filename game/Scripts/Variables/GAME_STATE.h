#pragma once
// The one global game state and the game modes.

#include <optional>
#include <string_view>

enum class GAME_STATE {
    INITIALIZING = 0,
    MAIN_MENU = 1,
    GAME_ON = 2,
    GAME_PAUSED = 3,
    ENCOUNTER = 4,
    LEVEL_FINISHED = 5,
    CRAFTING = 6,
    SHOP = 7,
};

enum class GAME_MODE {
    MAIN_STORY = 0,
    QUEST = 1,
    DEFEND_CASTLE = 2,
};

std::string_view ToString(GAME_STATE state);
std::optional<GAME_STATE> GameStateFromString(std::string_view name);
