/*
 * Turns boost-card rarities into names and back, looks up a rarity's weight for a summoning level,
 * and lists the loaded rarities in enum order.
 */
#include "Scripts_BM/SharedAssets/Valuables/BoostCardRarityDefinition.h"

#include <algorithm>
#include <array>

#include "Scripts/Variables/Globals.h"

namespace {
// Position equals enum value, and both conversions rely on it, so a new rarity goes in the same
// place here and in the enum.
constexpr std::array<std::string_view, 5> kRarityNames = {"COMMON", "RARE", "EPIC", "LEGENDARY", "MYTHICAL"};
}  // namespace

std::string_view ToString(BOOST_CARD_RARITY rarity) {
    const auto at = static_cast<std::size_t>(rarity);
    return at < kRarityNames.size() ? kRarityNames[at] : std::string_view("?");
}

std::optional<BOOST_CARD_RARITY> BoostCardRarityFromString(std::string_view name) {
    for (std::size_t i = 0; i < kRarityNames.size(); ++i)
        if (kRarityNames[i] == name) return static_cast<BOOST_CARD_RARITY>(i);
    return std::nullopt;
}

float BoostCardRarityDefinition::WeightAt(int level) const {
    // Level 1 reads element 0. With a maximum of 20, level 25 reads element 19 and level 0 reads
    // element 0.
    const int at = std::clamp(level, 1, Globals::MaxSummoningLevel) - 1;
    return at < static_cast<int>(SummonLevelWeight.size()) ? SummonLevelWeight[static_cast<std::size_t>(at)] : 0.0f;
}

std::vector<BoostCardRarityDefinition*> AllBoostCardRarities() {
    std::vector<BoostCardRarityDefinition*> all = engine::AssetRegistry::Instance().All<BoostCardRarityDefinition>();
    std::stable_sort(all.begin(), all.end(), [](const BoostCardRarityDefinition* a, const BoostCardRarityDefinition* b) {
        return a->Rarity < b->Rarity;
    });
    return all;
}
