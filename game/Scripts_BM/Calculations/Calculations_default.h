#pragma once
// The balance formulas the game plays with. It adds no values of its own; every formula
// reads `GlobalParameters`.

#include "Scripts_BM/Calculations/Calculations.h"

class Calculations_default : public Calculations {
public:
    // round(coef x statValue + base), in single precision, halves to even.
    int SubpointsRequiredConstitution(float statValue) const override;
    int SubpointsRequiredStrength(float statValue) const override;
    // Fixed at round(3 x statValue + 7): dexterity has no tuning values.
    int SubpointsRequiredDexterity(float statValue) const override;
    int SubpointsRequiredLevel(float statValue) const override;

    // The fixed sale price when above 0, else the base sale price plus the item's addon.
    int ItemSalePrice(const IndexedItem& item) const override;
    // By kind, first match: equipment by its class (1 to 6, clamped), potion, blueprint by
    // what it decodes into; each plus the item's addon. Anything else: its fixed price when
    // above 0, else the base price of a valuable plus the addon.
    int ItemPurchasePrice(const IndexedItem& item) const override;

    // Enemies defeated over the collective coefficient, and each hero's hits dealt and taken
    // over the hero coefficient, rounded; the replay coefficients while replaying.
    void GetExperience(const InGameStatistics_BM& inGameStatistics, const CharactersRuntimeSet_BM* allPlayers,
                       int& collectiveExperience, std::span<int> heroExperience) const override;

    // The quest's reputation, or the quest minimum (cut toward zero) without a quest.
    int GetReputationPoints(const InGameStatistics_BM* inGameStatistics, const QuestParameters* quest) const override;

    // Tick length x full health / regeneration time: the full health comes back in
    // `ReplenishDurationInSeconds`; 20 times faster in test mode.
    float GetReplenishStep(const Target_BM& target, float fullHP) const override;
};
