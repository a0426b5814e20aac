#pragma once
// How a unit gets about; every unit of the game walks.

enum class MOTION_TYPE_BM {
    WALK = 0,
    FLY = 1,
};
