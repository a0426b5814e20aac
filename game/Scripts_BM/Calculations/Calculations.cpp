/*
 * Gives the neutral answers of a balance asset without rules of its own: costs and prices of 1, no
 * experience or reputation, and a fixed regeneration step. It also copies tuning values between
 * assets.
 */
#include "Scripts_BM/Calculations/Calculations.h"

int Calculations::SubpointsRequiredConstitution(float) const { return 1; }
int Calculations::SubpointsRequiredStrength(float) const { return 1; }
int Calculations::SubpointsRequiredDexterity(float) const { return 1; }
int Calculations::SubpointsRequiredLevel(float) const { return 1; }
int Calculations::ItemSalePrice(const IndexedItem&) const { return 1; }
int Calculations::ItemPurchasePrice(const IndexedItem&) const { return 1; }

// Only the party's share is set; the hero span keeps what the caller put there.
void Calculations::GetExperience(const InGameStatistics_BM&, const CharactersRuntimeSet_BM*, int& collectiveExperience,
                                 std::span<int>) const {
    collectiveExperience = 0;
}

int Calculations::GetReputationPoints(const InGameStatistics_BM*, const QuestParameters*) const { return 0; }
float Calculations::GetReplenishStep(const Target_BM&, float) const { return 2.0f; }

void Calculations::CopyValues(const Calculations& from, Calculations& to) {
// Expands to one assignment per row of the tuning table, so a new row is copied without a change
// here.
#define BM_TUNING_COPY(type, name, assetDefault, startValue, divides) to.name = from.name;
    BM_TUNING_VALUES(BM_TUNING_COPY)
#undef BM_TUNING_COPY
}
