#pragma once
// One hero property boost cards raise (constitution, strength, each equipment kind). The
// boost-card code sums the bonus of the owned cards into `boostPercent` at run time; the
// hero stats multiply by BoostCoef.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

enum class BOOST_CARD_PROPERTY {
    BOOST_CON = 0,
    BOOST_STR = 1,
    BOOST_ARMOR = 2,
    BOOST_SHIELD = 3,
    BOOST_WEAPON = 4,
    BOOST_HELMET = 5,
};

std::string_view ToString(BOOST_CARD_PROPERTY property);
std::optional<BOOST_CARD_PROPERTY> BoostCardPropertyFromString(std::string_view name);

class BoostPropertyDefinition : public engine::Asset {
public:
    BOOST_CARD_PROPERTY Property = BOOST_CARD_PROPERTY::BOOST_CON;
    std::string LocalizationKey;
    float boostPercent = 0.0f;  // not stored

    float BoostPercent() const { return boostPercent; }
    void SetBoostPercent(float percent) { boostPercent = percent; }
    // 1 + boostPercent / 100.
    float BoostCoef() const { return 1.0f + boostPercent * 0.01f; }

    // The loaded definition of `property`, or none.
    static BoostPropertyDefinition* Find(BOOST_CARD_PROPERTY property);
};
