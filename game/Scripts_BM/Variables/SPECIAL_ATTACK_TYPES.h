#pragma once
// A unit's special attack under way.

enum class SPECIAL_ATTACK_TYPES {
    NONE = 0,
    CHARGE = 1,
};
