#pragma once
// The kinds of damage a striker deals; armour and shields are chosen by it. Stored and
// compared as these numbers.

#include <optional>
#include <string_view>

enum class DAMAGE_TYPE { UNKNOWN = 0, PHYSICAL = 1, PIERCING = 2, MAGIC = 3 };

// The kind named in content ("UNKNOWN", "PHYSICAL", "PIERCING", "MAGIC"); nothing for other
// text.
inline std::optional<DAMAGE_TYPE> DamageTypeFromString(std::string_view name) {
    if (name == "UNKNOWN") return DAMAGE_TYPE::UNKNOWN;
    if (name == "PHYSICAL") return DAMAGE_TYPE::PHYSICAL;
    if (name == "PIERCING") return DAMAGE_TYPE::PIERCING;
    if (name == "MAGIC") return DAMAGE_TYPE::MAGIC;
    return std::nullopt;
}
