#pragma once
// Whether a unit's target seeker looks for targets.

enum class TARGET_SEEKER_STATE_BM {
    INACTIVE = 0,
    ACTIVE = 1,
};
