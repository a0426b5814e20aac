#pragma once
// The attribute an equipment item or a subpoint conversion refers to.

enum class STATS_TYPE {
    CONSTITUTION = 0,
    STRENGTH = 1,
    DEXTERITY = 2,
    DEFENCE = 3,
    MAXHP = 4,
    LEVEL = 5,
    REPUTATION = 6,
};
