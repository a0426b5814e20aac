/*
 * Turns hero boost properties into names and back, and finds a property's loaded definition by
 * walking the asset registry.
 */
#include "Scripts_BM/SharedAssets/Valuables/BoostPropertyDefinition.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 6> kPropertyNames = {
    "BOOST_CON", "BOOST_STR", "BOOST_ARMOR", "BOOST_SHIELD", "BOOST_WEAPON", "BOOST_HELMET",
};
}  // namespace

std::string_view ToString(BOOST_CARD_PROPERTY property) {
    // A negative value becomes a huge index here, so it ends at "?" like one past the end.
    const auto at = static_cast<std::size_t>(property);
    return at < kPropertyNames.size() ? kPropertyNames[at] : std::string_view("?");
}

std::optional<BOOST_CARD_PROPERTY> BoostCardPropertyFromString(std::string_view name) {
    for (std::size_t i = 0; i < kPropertyNames.size(); ++i)
        if (kPropertyNames[i] == name) return static_cast<BOOST_CARD_PROPERTY>(i);
    return std::nullopt;
}

BoostPropertyDefinition* BoostPropertyDefinition::Find(BOOST_CARD_PROPERTY property) {
    // If two definitions carry the same property, the first in registry order wins.
    for (BoostPropertyDefinition* definition : engine::AssetRegistry::Instance().All<BoostPropertyDefinition>())
        if (definition->Property == property) return definition;
    return nullptr;
}
