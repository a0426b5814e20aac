/*
 * Checks the balance formulas for subpoint costs, prices, experience, reputation and health
 * regeneration with small tables of inputs and worked results. The fixture copies the built-in
 * defaults into the static GlobalParameters, and the formulas read their coefficients from there,
 * so a test changes a coefficient by assigning the static and calling the formula again. Results
 * that do not fit an int saturate, while non-finite ones become 0.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Calculations/Calculations_default.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Characters/ReplenishTargetHP_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Weapon_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "support/StaticsReset.h"

namespace {

// Level statistics with tallies set by the test; hero numbers are 1-based.
class FakeStatistics : public InGameStatistics_BM {
public:
    int defeated = 0;
    std::vector<int> hitEnemy, hitPlayer;

    int GetTotalEnemiesDefeated() const override { return defeated; }
    // Hero 1 reads element 0. Using at() makes a number of 0 or one past the end throw instead of
    // reading stray memory, so a formula asking for a hero the test did not set up fails visibly.
    int GetTotalHitEnemy(int playerIndex) const override { return hitEnemy.at(static_cast<std::size_t>(playerIndex) - 1); }
    int GetTotalHitPlayer(int playerIndex) const override {
        return hitPlayer.at(static_cast<std::size_t>(playerIndex) - 1);
    }
};

// The order in SetUp matters: the statics are cleared first and then filled from calc, since the
// reverse would wipe the coefficients. TearDown puts GlobalParameters back because many tests
// overwrite its members directly.
class CalculationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        GlobalParameters::Initialize(calc);  // the built-in defaults
    }
    void TearDown() override {
        GlobalParameters::ResetForTests();
        testsupport::ResetAllStatics();
    }

    // Serves both as the source of the defaults and as the object whose formulas are called.
    // Changing one of its fields after SetUp would not reach GlobalParameters.
    Calculations_default calc;
};

TEST_F(CalculationsTest, TheBaseFormulasGiveNeutralAnswers) {
    const Calculations base;
    IndexedItem item;
    FakeStatistics stats;
    Target_BM target;
    EXPECT_EQ(base.SubpointsRequiredConstitution(5), 1);
    EXPECT_EQ(base.SubpointsRequiredLevel(5), 1);
    EXPECT_EQ(base.ItemSalePrice(item), 1);
    EXPECT_EQ(base.ItemPurchasePrice(item), 1);
    EXPECT_EQ(base.GetReputationPoints(&stats, nullptr), 0);
    EXPECT_EQ(base.GetReplenishStep(target, 90), 2.0f);
    // The starting 7 shows that the base class really writes a 0 to the collective share, whereas
    // the heroes' 3 and 4 must survive.
    int collective = 7;
    std::vector<int> heroes = {3, 4};
    base.GetExperience(stats, nullptr, collective, heroes);
    EXPECT_EQ(collective, 0);
    EXPECT_EQ(heroes, (std::vector<int>{3, 4})) << "the base leaves the heroes' shares alone";
}

TEST_F(CalculationsTest, SubpointCostsRoundHalfToEven) {
    // With the defaults, the three attributes cost 3 * value + 7 and a level costs 4 * value + 15.
    // For 2.5 that is 14.5, rounded to the even 14, and 10 + 15 = 25. Negative values follow the
    // same line: -1 gives 4 and 11.
    const struct {
        float value;
        int constitution, strength, dexterity, level;
    } cases[] = {
        {1.0f, 10, 10, 10, 19},
        {2.5f, 14, 14, 14, 25},   // 14.5 rounds to 14
        {3.5f, 18, 18, 18, 29},   // 17.5 rounds to 18
        {0.0f, 7, 7, 7, 15},
        {-1.0f, 4, 4, 4, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calc.SubpointsRequiredConstitution(c.value), c.constitution) << c.value;
        EXPECT_EQ(calc.SubpointsRequiredStrength(c.value), c.strength) << c.value;
        EXPECT_EQ(calc.SubpointsRequiredDexterity(c.value), c.dexterity) << c.value;
        EXPECT_EQ(calc.SubpointsRequiredLevel(c.value), c.level) << c.value;
    }

    // Only dexterity ignores the table; outside values that overflow saturate.
    GlobalParameters::HeroSubpointsRequiredConstitutionCoef = 1;
    GlobalParameters::HeroSubpointsRequiredStrengthCoef = 1e30f;
    GlobalParameters::HeroSubpointsRequiredLevelCoef = std::numeric_limits<float>::infinity();
    EXPECT_EQ(calc.SubpointsRequiredConstitution(1), 8);
    EXPECT_EQ(calc.SubpointsRequiredStrength(1), std::numeric_limits<int>::max());
    EXPECT_EQ(calc.SubpointsRequiredLevel(1), 0) << "a non-finite cost becomes 0";
    EXPECT_EQ(calc.SubpointsRequiredDexterity(1), 10);
}

TEST_F(CalculationsTest, SalePriceIsTheFixedPriceOrTheBasePlusTheAddon) {
    // A fixed price counts only when it is above 0, and then the addon is ignored: 12 with addon 3
    // stays 12. Otherwise the addon joins the base of 5, so a fixed price of -1 with addon 2 gives
    // 7, and an addon of -5 gives 0.
    const struct {
        int fixed, addon, price;
    } cases[] = {{0, 0, 5}, {0, 3, 8}, {0, -5, 0}, {12, 3, 12}, {-1, 2, 7}};
    for (const auto& c : cases) {
        IndexedItem item;
        item.PriceSaleFixed = c.fixed;
        item.PriceSaleAddon = c.addon;
        EXPECT_EQ(calc.ItemSalePrice(item), c.price) << "fixed " << c.fixed << ", addon " << c.addon;
    }
    IndexedItem item;
    item.PriceSaleAddon = 10;
    // Adding the 10 to the largest int would overflow, which is undefined for signed integers, so
    // the formula has to stop at the maximum.
    GlobalParameters::BaseSalePrice = std::numeric_limits<int>::max();
    EXPECT_EQ(calc.ItemSalePrice(item), std::numeric_limits<int>::max()) << "the sum saturates";
}

TEST_F(CalculationsTest, PurchasePriceGoesByTheItemsKind) {
    // Every price includes the addon of 2. Class 1 costs 15 + 2 and each further class 10 more, up
    // to 65 + 2 for class 6. Class 7 is priced as class 6, and 0 and -3 as class 1.
    const struct {
        int equipmentClass, price;
    } classes[] = {{1, 17}, {2, 27}, {3, 37}, {4, 47}, {5, 57}, {6, 67}, {7, 67}, {0, 17}, {-3, 17}};
    for (const auto& c : classes) {
        Weapon_BM weapon;
        weapon.Class = c.equipmentClass;
        weapon.PricePurchaseAddon = 2;
        weapon.PricePurchaseFixed = 99;  // equipment never reads a fixed price
        EXPECT_EQ(calc.ItemPurchasePrice(weapon), c.price) << "class " << c.equipmentClass;
    }

    PotionValuable_BM potion;
    potion.PricePurchaseAddon = 1;
    // Potions ignore the fixed price too: the result is the base 10 plus the addon 1.
    potion.PricePurchaseFixed = 99;
    EXPECT_EQ(calc.ItemPurchasePrice(potion), 11);

    // A blueprint prices by what it decodes into, the airship first.
    Airship_BM decodedAirship;
    PotionValuable_BM decodedPotion;
    AbilityController_BM decodedAbility;
    auto* airship = &decodedAirship;
    auto* ability = &decodedAbility;
    // Airship and ability both cost 15, so the potion's 10 reveals the order. The second row gives
    // 10, which puts the potion ahead of the ability; the first gives 15 with all three set, so
    // the airship comes ahead of the potion. A blueprint with nothing to decode costs 10, and the
    // fixed 99 is not used in any row.
    const struct {
        Airship_BM* airship;
        PotionValuable_BM* potion;
        AbilityController_BM* ability;
        int price;
    } blueprints[] = {
        {airship, &decodedPotion, ability, 15}, {nullptr, &decodedPotion, ability, 10},
        {nullptr, nullptr, ability, 15},        {nullptr, nullptr, nullptr, 10},
    };
    for (const auto& c : blueprints) {
        Blueprint blueprint;
        blueprint.Airship = c.airship;
        blueprint.Potion = c.potion;
        blueprint.Ability = c.ability;
        blueprint.PricePurchaseFixed = 99;
        EXPECT_EQ(calc.ItemPurchasePrice(blueprint), c.price);
    }

    // Plain items follow the sale price's pattern: a positive fixed price wins, otherwise the
    // addon is added to 5, as in 5 + 1 = 6 for a fixed price of -2.
    const struct {
        int fixed, addon, price;
    } plain[] = {{12, 0, 12}, {0, 3, 8}, {0, 0, 5}, {-2, 1, 6}};
    for (const auto& c : plain) {
        IndexedItem item;
        item.PricePurchaseFixed = c.fixed;
        item.PricePurchaseAddon = c.addon;
        EXPECT_EQ(calc.ItemPurchasePrice(item), c.price) << "fixed " << c.fixed << ", addon " << c.addon;
    }
}

TEST_F(CalculationsTest, ExperienceDividesTheTalliesByTheCoefficients) {
    // The divisor is 4.5 and the quotient is rounded, not truncated: 7 / 4.5 = 1.56 gives 2, 2 /
    // 4.5 = 0.44 gives 0 and 3 / 4.5 = 0.67 gives 1.
    const struct {
        int defeated, collective;
    } cases[] = {{9, 2}, {11, 2}, {7, 2}, {0, 0}, {2, 0}, {3, 1}};
    for (const auto& c : cases) {
        FakeStatistics stats;
        stats.defeated = c.defeated;
        int collective = -1;
        // The hit lists are empty here, so the empty hero list also keeps the formula from asking
        // for a tally that would throw.
        calc.GetExperience(stats, nullptr, collective, {});
        EXPECT_EQ(collective, c.collective) << c.defeated << " defeated";
    }

    FakeStatistics stats;
    stats.defeated = 9;
    stats.hitEnemy = {20, 0, 6, 99};
    stats.hitPlayer = {10, 0, 0, 99};
    std::vector<int> heroes(3, -1);  // only as many heroes as the array holds
    int collective = 0;
    calc.GetExperience(stats, nullptr, collective, heroes);
    EXPECT_EQ(heroes, (std::vector<int>{2, 0, 0}));  // 30 / 12 = 2.5 -> 2, 6 / 12 = 0.5 -> 0

    // Replaying a location switches to the larger divisors 7 and 18. The tallies are chosen to
    // tell them apart: with the normal divisors, 14 / 4.5 and 37 / 12 would both round to 3
    // instead of 2.
    Globals_BM::ReplayingLocation = true;
    stats.defeated = 14;
    stats.hitEnemy[0] = 27;
    calc.GetExperience(stats, nullptr, collective, heroes);
    EXPECT_EQ(collective, 2);                          // 14 / 7
    EXPECT_EQ(heroes, (std::vector<int>{2, 0, 0}));    // 37 / 18 = 2.06
}

TEST_F(CalculationsTest, ExperienceWithAZeroCoefficientFromOutsideIsZero) {
    // In floating point, a positive tally over 0 is infinity and 0 / 0 is NaN. The two heroes
    // cover one case each, and the -1 start values show that a 0 is written for both.
    GlobalParameters::CollectiveExperienceCoefNormal = 0;
    GlobalParameters::HeroExperienceCoefNormal = 0;
    FakeStatistics stats;
    stats.defeated = 9;
    stats.hitEnemy = {3, 0};
    stats.hitPlayer = {0, 0};
    int collective = -1;
    std::vector<int> heroes(2, -1);
    calc.GetExperience(stats, nullptr, collective, heroes);
    EXPECT_EQ(collective, 0) << "9 / 0 is not a number of points";
    EXPECT_EQ(heroes, (std::vector<int>{0, 0})) << "nor is 0 / 0";
}

TEST_F(CalculationsTest, ReputationIsTheQuestsOrTheTruncatedMinimum) {
    FakeStatistics stats;
    QuestParameters quest;
    quest.ReputationGained = 11;
    EXPECT_EQ(calc.GetReputationPoints(&stats, &quest), 11);
    EXPECT_EQ(calc.GetReputationPoints(&stats, nullptr), 6);
    // Truncation goes toward zero, so 7.9 gives 7 and -7.9 gives -7, where rounding down would
    // give -8. The null statistics in these calls show that this path does not need them.
    GlobalParameters::ReputationGainedQuestMin = 7.9f;
    EXPECT_EQ(calc.GetReputationPoints(nullptr, nullptr), 7);
    GlobalParameters::ReputationGainedQuestMin = -7.9f;
    EXPECT_EQ(calc.GetReputationPoints(nullptr, nullptr), -7);
    GlobalParameters::ReputationGainedQuestMin = 1e20f;
    EXPECT_EQ(calc.GetReputationPoints(nullptr, nullptr), std::numeric_limits<int>::max());
}

TEST_F(CalculationsTest, ReplenishStepBringsTheFullHealthBackOverTheDuration) {
    ReplenishTargetHP_BM replenish;
    Target_BM target;
    // The step reads the update interval through this pointer, so later changes to replenish take
    // effect without touching the target.
    target.ReplenishTarget = &replenish;
    target.fullHealth = 180;

    // The step is health * interval / duration, with a duration of 180 seconds: 90 * 1 / 180 =
    // 0.5. Passing 0 or -1 falls back to fullHealth, 180 / 180 = 1, and an interval of 2 doubles
    // the 0.5.
    EXPECT_FLOAT_EQ(calc.GetReplenishStep(target, 90), 0.5f);
    EXPECT_FLOAT_EQ(calc.GetReplenishStep(target, 0), 1.0f) << "0 or below: the target's own full health";
    EXPECT_FLOAT_EQ(calc.GetReplenishStep(target, -1), 1.0f);
    replenish.updateInterval = 2;
    EXPECT_FLOAT_EQ(calc.GetReplenishStep(target, 90), 1.0f);
    replenish.updateInterval = 1;
    // Test mode raises the step for the same target and health from 0.5 to 10. The flag is cleared
    // at once so that the checks after it use the normal formula.
    Globals::TestMode = true;
    EXPECT_FLOAT_EQ(calc.GetReplenishStep(target, 90), 10.0f);
    Globals::TestMode = false;

    GlobalParameters::ReplenishDurationInSeconds = 0;
    EXPECT_EQ(calc.GetReplenishStep(target, 90), 0.0f) << "a duration of 0 from outside gives no step";

    Target_BM alone;
    alone.fullHealth = 90;
    EXPECT_EQ(calc.GetReplenishStep(alone, 90), 0.0f) << "no regeneration component, no step";
}

}  // namespace
