#pragma once
// The side a unit looks to.

enum class FACING_DIRECTION_BM {
    Right = 0,
    Left = 1,
};
