#pragma once
// The stat a buff changes, and whether its value adds to the percent or to the add-on.

#include <optional>
#include <string>
#include <string_view>

enum class BUFF_STAT_TYPES {
    NONE = 0,
    STR = 1,
    HP = 2,
    SPEED = 3,
    SHIELD_MELEE = 4,
    SHIELD_PIERCING = 5,
    SHIELD_MAGIC = 6,
    DODGE = 7,
    CRITICAL = 8,
    INVULNERABILITY = 9,
    SHIELD_DEBUFFS = 10,
    WEAPONS_POWERUP_FIRE = 11,
    ARMOR_POWERUP = 12,
    SPIRIT_LINK = 13,
    SILENCE = 14,
    DAMAGE_BONUS = 15,
    HEAL_ON_HIT = 16,
    INCREASED_DAMAGE = 17,
    TARGET_KNOCKBACK_PIERCING = 18,
    TARGET_KNOCKBACK_PHYSICAL = 19,
    TARGET_KNOCKBACK_MAGICAL = 20,
    STRIKER_KNOCKBACK_BONUS = 21,
    ALTERNATIVE_PROJECTILE = 22,
};

enum class BUFF_CALCULATION_TYPE {
    PERCENT = 0,
    ADDON = 1,
};

std::optional<BUFF_STAT_TYPES> BuffStatTypeFromString(std::string_view name);
std::optional<BUFF_CALCULATION_TYPE> BuffCalculationTypeFromString(std::string_view name);

// A spell's or ability's value at `level`: base + gainPerLevel x (level - 1), at least 1 for ADDON.
float ValueAtLevel(BUFF_CALCULATION_TYPE type, float base, float gainPerLevel, int level);
// That value's absolute with one decimal, then "%" (PERCENT) or " pts" (ADDON).
std::string ValueAtLevelDesc(BUFF_CALCULATION_TYPE type, float base, float gainPerLevel, int level);
