#pragma once
// How a unit fights: the roster draws melee, ranged and casting units from separate lists.

#include <optional>
#include <string_view>

enum class ATTACK_TYPE {
    NONE = 0,
    MELEE = 1,
    RANGED = 2,
    MAGICAL = 3,
};

// The kind named in content ("MELEE", "RANGED", "MAGICAL", "NONE"); nothing for other text.
inline std::optional<ATTACK_TYPE> AttackTypeFromString(std::string_view text) {
    if (text == "NONE") return ATTACK_TYPE::NONE;
    if (text == "MELEE") return ATTACK_TYPE::MELEE;
    if (text == "RANGED") return ATTACK_TYPE::RANGED;
    if (text == "MAGICAL") return ATTACK_TYPE::MAGICAL;
    return std::nullopt;
}
