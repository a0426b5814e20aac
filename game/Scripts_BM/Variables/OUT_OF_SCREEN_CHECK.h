#pragma once
// Which screen edge ends a unit's walk early.

enum class OUT_OF_SCREEN_CHECK {
    NONE = 0,
    LEFT = 1,
    RIGHT = 2,
    BOTH = 3,
};
