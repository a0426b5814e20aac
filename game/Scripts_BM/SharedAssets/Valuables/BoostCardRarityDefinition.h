#pragma once
// One rarity of boost cards: its cards, the bonus each card level gives, and the weight the
// rarity has in a summon at each summoning level.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

class NPIItem;

enum class BOOST_CARD_RARITY {
    COMMON = 0,
    RARE = 1,
    EPIC = 2,
    LEGENDARY = 3,
    MYTHICAL = 4,
};

std::string_view ToString(BOOST_CARD_RARITY rarity);
std::optional<BOOST_CARD_RARITY> BoostCardRarityFromString(std::string_view name);

class BoostCardRarityDefinition : public engine::Asset {
public:
    BOOST_CARD_RARITY Rarity = BOOST_CARD_RARITY::COMMON;
    std::string LocalizationKey;
    std::vector<NPIItem*> Cards;  // filled from the cards that name this rarity, catalogue order
    float BonusPerlevelPercent = 0.1f;
    // Element level - 1: the rarity's weight in a summon at that summoning level.
    std::vector<float> SummonLevelWeight;

    // The weight at summoning `level` (clamped to 1..20); 0 where the list is too short.
    float WeightAt(int level) const;
};

// Every loaded rarity, from common to mythical: the order a summon sums their weights in.
std::vector<BoostCardRarityDefinition*> AllBoostCardRarities();
