/*
 * Works out costs, prices, experience, reputation and regeneration from the current global
 * parameters, so a changed parameter counts from the next call. Subpoints and experience shares
 * are computed in single precision and then rounded, while price sums pass through a wider
 * integer. The replay flag selects the experience coefficients, and test mode speeds up
 * regeneration.
 */
#include "Scripts_BM/Calculations/Calculations_default.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/Variables/Globals_BM.h"

namespace {

using G = GlobalParameters;

// Round(coef x value + base), the product and the sum in single precision.
int Subpoints(float coef, float value, float base) {
    const float v = coef * value + base;
    return Helpers::RoundToInt(static_cast<double>(v));
}

// Prices add a tuning value from outside to an authored addon: the sum saturates.
int PricePlus(int base, int addon) {
    // Two ints cannot overflow a 64-bit sum, so the limits can be tested afterwards: the largest
    // int plus 1 stays the largest int instead of wrapping to a negative price.
    const std::int64_t sum = static_cast<std::int64_t>(base) + addon;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int EquipmentBasePrice(int equipmentClass) {
    switch (equipmentClass) {
        case 2: return G::BasePurchasePriceEquipmentClass2;
        case 3: return G::BasePurchasePriceEquipmentClass3;
        case 4: return G::BasePurchasePriceEquipmentClass4;
        case 5: return G::BasePurchasePriceEquipmentClass5;
        // Classes beyond the table take the nearest end: 0 or a negative class is priced as class
        // 1, and 9 as class 6.
        default: return equipmentClass >= 6 ? G::BasePurchasePriceEquipmentClass6 : G::BasePurchasePriceEquipmentClass1;
    }
}

// Round(count / coef) in single precision; a coefficient of 0 from outside gives 0.
int Share(std::int64_t count, float coef) {
    // The coefficient is a divisor, so raising it lowers the reward: 47 counted at a coefficient
    // of 10 gives 4.7, rounded to 5.
    const float v = static_cast<float>(count) / coef;
    return Helpers::RoundToInt(static_cast<double>(v));
}

}  // namespace

int Calculations_default::SubpointsRequiredConstitution(float statValue) const {
    return Subpoints(G::HeroSubpointsRequiredConstitutionCoef, statValue, G::HeroSubpointsRequiredConstitutionBase);
}

int Calculations_default::SubpointsRequiredStrength(float statValue) const {
    return Subpoints(G::HeroSubpointsRequiredStrengthCoef, statValue, G::HeroSubpointsRequiredStrengthBase);
}

// Dexterity uses fixed numbers instead of tuning values: going up from 5 takes 3 x 5 + 7 = 22
// subpoints.
int Calculations_default::SubpointsRequiredDexterity(float statValue) const { return Subpoints(3.0f, statValue, 7.0f); }

int Calculations_default::SubpointsRequiredLevel(float statValue) const {
    return Subpoints(G::HeroSubpointsRequiredLevelCoef, statValue, G::HeroSubpointsRequiredLevelBase);
}

int Calculations_default::ItemSalePrice(const IndexedItem& item) const {
    // A fixed price above 0 wins and the addon is ignored; 0 or below means that no fixed price is
    // set.
    if (item.PriceSaleFixed > 0) return item.PriceSaleFixed;
    return PricePlus(G::BaseSalePrice, item.PriceSaleAddon);
}

int Calculations_default::ItemPurchasePrice(const IndexedItem& item) const {
    // The item's class picks the base price. Equipment, potions and blueprints return before
    // PricePurchaseFixed is looked at, so a fixed purchase price counts only for the remaining
    // items.
    if (const auto* equipment = dynamic_cast<const EquipmentDefinition_BM*>(&item))
        return PricePlus(EquipmentBasePrice(equipment->Class), item.PricePurchaseAddon);
    if (dynamic_cast<const PotionValuable_BM*>(&item)) return PricePlus(G::BasePurchasePricePotion, item.PricePurchaseAddon);
    if (const auto* blueprint = dynamic_cast<const Blueprint*>(&item)) {
        // The first match decides: a blueprint with both Airship and Potion set takes the airship
        // price.
        const int base = blueprint->Airship  ? G::BasePurchasePriceBlueprintAirship
                         : blueprint->Potion  ? G::BasePurchasePriceBlueprintPotion
                         : blueprint->Ability ? G::BasePurchasePriceBlueprintAbility
                                              : G::BasePurchasePriceBlueprint;
        return PricePlus(base, item.PricePurchaseAddon);
    }
    if (item.PricePurchaseFixed > 0) return item.PricePurchaseFixed;
    return PricePlus(G::BasePurchasePriceValuable, item.PricePurchaseAddon);
}

void Calculations_default::GetExperience(const InGameStatistics_BM& inGameStatistics, const CharactersRuntimeSet_BM*,
                                         int& collectiveExperience, std::span<int> heroExperience) const {
    const bool replaying = Globals_BM::ReplayingLocation;
    const float collectiveCoef = replaying ? G::CollectiveExperienceCoefReplaying : G::CollectiveExperienceCoefNormal;
    const float heroCoef = replaying ? G::HeroExperienceCoefReplaying : G::HeroExperienceCoefNormal;
    collectiveExperience = Share(inGameStatistics.GetTotalEnemiesDefeated(), collectiveCoef);
    // The span's size sets how many heroes are computed; an empty span leaves just the party's
    // share.
    for (std::size_t i = 0; i < heroExperience.size(); ++i) {
        const int hero = static_cast<int>(i) + 1;
        // Widened before the addition so that two large counts cannot overflow. Both kinds of hit
        // weigh the same: 120 and 30 make 150.
        const std::int64_t hits = static_cast<std::int64_t>(inGameStatistics.GetTotalHitEnemy(hero)) +
                                  inGameStatistics.GetTotalHitPlayer(hero);
        heroExperience[i] = Share(hits, heroCoef);
    }
}

int Calculations_default::GetReputationPoints(const InGameStatistics_BM*, const QuestParameters* quest) const {
    if (quest) return quest->ReputationGained;
    // Without a quest the minimum is cut, not rounded: 4.9 gives 4.
    return Helpers::TruncateToInt(static_cast<double>(G::ReputationGainedQuestMin));
}

float Calculations_default::GetReplenishStep(const Target_BM& target, float fullHP) const {
    // Without a regeneration component there is nothing to tick.
    if (!target.ReplenishTarget) return 0.0f;
    const float full = fullHP > 0.0f ? fullHP : target.FullHealth();
    // A step is the part of full health due in one update interval: with 200 health, a duration of
    // 10 and an interval of 0.5 it is 0.5 x 20 = 10, so 20 ticks fill the bar.
    float step = target.ReplenishTarget->UpdateInterval() * (full / static_cast<float>(G::ReplenishDurationInSeconds));
    if (Globals::TestMode) step *= 20.0f;
    // A duration of 0 makes the division infinite or not a number; returning 0 then keeps such a
    // value out of the target's health.
    return std::isfinite(step) ? step : 0.0f;
}
