/*
 * Holds the tuning table as a macro list that calls a macro of the includer's choice once per row,
 * and derives from it a compile-time array of names and traits. An includer defines a macro with
 * the five columns as parameters, passes it to `BM_TUNING_VALUES` and undefines it again, which is
 * how fields, assignments and JSON reads come out of the same rows. `TuningValues` serves code
 * that must look up a name at run time, as `TuningValueInBounds` does. The two `ReadTuningValue`
 * overloads check type and size; the range a name implies is checked elsewhere.
 */
#pragma once
// The 112 tuning values of the game, in one table. Every copy of them is generated from
// here: the fields of the balance asset (`Calculations`), the static table the formulas read
// (`GlobalParameters`), the server tuning record (`GlobalParametersStructure`), and the JSON
// readers of the defaults file and the server file. Adding a value here adds it everywhere.
//
// Columns: type (int or float), name, the balance asset's default, the static table's value
// before the asset is copied in, and whether some formula of the game divides by the value
// (such a value may not be 0 in the defaults file).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

// `BossDamageCoef` becomes `static inline float BossDamageCoef = 1.0f;` in `GlobalParameters` and
// `float BossDamageCoef = NotGiven;` in the server record. The name is also the JSON key and picks
// the allowed range, by the first matching rule in TuningBounds.cpp: `ShopProbabilityPotions` gets
// 0 to 100, `CaughtPlasticRewardMultiplier` matches Reward before Multiplier and gets 0 to
// 1,000,000, and `EnemyStatValueBase` matches no rule and may be negative. Renaming a row can
// therefore change both key and range. Each row but the last must end in its backslash, with
// nothing after it.
#define BM_TUNING_VALUES(X) \
    X(float, LocationsDifficultyBase,                   4.0f,    1.0f, false) \
    X(float, EnemyStatValueBase,                        -2.0f,   1.0f, false) \
    X(float, EnemyStatValueCoef,                        0.013f,  1.0f, false) \
    X(float, EnemyStatValueExponent,                    1.7f,    1.0f, false) \
    X(float, NumberOfSublocationsBase,                  1.0f,    1.0f, false) \
    X(float, NumberOfSublocationsCoef,                  45.0f,   1.0f, true) \
    X(float, NumberOfWavesTutorialBase,                 1.0f,    1.0f, false) \
    X(float, NumberOfWavesTutorialCoef,                 11.0f,   1.0f, true) \
    X(float, NumberOfWavesBase,                         1.94f,   1.0f, false) \
    X(float, NumberOfWavesCoef,                         80.0f,   1.0f, true) \
    X(float, NumberOfEnemiesInWaveTutorialBase,         1.0f,    1.0f, false) \
    X(float, NumberOfEnemiesInWaveTutorialCoef,         11.0f,   1.0f, true) \
    X(float, NumberOfEnemiesInWaveBase,                 1.2f,    1.0f, false) \
    X(float, NumberOfEnemiesInWaveCoef,                 30.0f,   1.0f, true) \
    X(float, MinNumberOfEnemiesOffsetTutorial,          0.0f,    0.0f, false) \
    X(float, MaxNumberOfEnemiesOffsetTutorial,          0.0f,    0.0f, false) \
    X(float, MinNumberOfEnemiesOffset,                  1.0f,    1.0f, false) \
    X(float, MaxNumberOfEnemiesOffset,                  1.0f,    1.0f, false) \
    X(float, DefaultHPHeroBase,                         25.0f,   1.0f, false) \
    X(float, DefaultHPHeroCoef,                         20.0f,   1.0f, false) \
    X(float, DefaultHPEnemyBase,                        5.0f,    1.0f, false) \
    X(float, DefaultHPEnemyCoef,                        5.0f,    1.0f, false) \
    X(float, DefaultDMGHeroBase,                        2.0f,    1.0f, false) \
    X(float, DefaultDMGHeroCoef,                        1.25f,   1.0f, false) \
    X(float, DefaultDMGEnemyBase,                       2.0f,    1.0f, false) \
    X(float, DefaultDMGEnemyCoef,                       1.25f,   1.0f, false) \
    X(float, BossDamageCoef,                            1.1f,    1.0f, false) \
    X(float, BossHealthPointsCoef,                      2.5f,    1.0f, false) \
    X(float, HeroSubpointsRequiredConstitutionBase,     7.0f,    1.0f, false) \
    X(float, HeroSubpointsRequiredConstitutionCoef,     3.0f,    1.0f, false) \
    X(float, HeroSubpointsRequiredStrengthBase,         7.0f,    1.0f, false) \
    X(float, HeroSubpointsRequiredStrengthCoef,         3.0f,    1.0f, false) \
    X(float, HeroSubpointsRequiredLevelBase,            15.0f,   1.0f, false) \
    X(float, HeroSubpointsRequiredLevelCoef,            4.0f,    1.0f, false) \
    X(float, EquipmentStatsBase,                        2.0f,    1.0f, false) \
    X(float, EquipmentStatsClassMultiplier,             4.0f,    1.0f, false) \
    X(float, EquipmentStatsAdjustmentCoef,              1.7f,    1.0f, true) \
    X(float, CollectiveExperienceCoefNormal,            4.5f,    1.0f, true) \
    X(float, HeroExperienceCoefNormal,                  12.0f,   1.0f, true) \
    X(float, CollectiveExperienceCoefReplaying,         7.0f,    1.0f, true) \
    X(float, HeroExperienceCoefReplaying,               18.0f,   1.0f, true) \
    X(float, ReplenishStepCoef,                         0.75f,   1.0f, false) \
    X(int,   ReplenishDurationInSeconds,                180,     0,    true) \
    X(float, ShootAirshipProbability,                   0.25f,   0.0f, false) \
    X(float, ShootAirshipMinDistance,                   0.25f,   0.0f, false) \
    X(float, ShootRangedOrCasterProbability,            0.35f,   0.0f, false) \
    X(float, ShootRangedOrCasterMaxDistance,            1.8f,    1.0f, false) \
    X(float, ReputationGainedQuestMin,                  6.0f,    1.0f, false) \
    X(float, ReputationGainedQuestMax,                  13.0f,   1.0f, false) \
    X(int,   ReputationNeededForChestMin,               55,      0,    false) \
    X(int,   ReputationNeededForChestMax,               85,      0,    false) \
    X(float, GoldReceivedQuestMin,                      4.0f,    1.0f, false) \
    X(float, GoldReceivedQuestMax,                      7.0f,    1.0f, false) \
    X(float, GemsReceivedQuestMin,                      6.0f,    1.0f, false) \
    X(float, GemsReceivedQuestMax,                      19.0f,   1.0f, false) \
    X(float, PotionSubpointsAddedToStatBase,            10.0f,   1.0f, false) \
    X(float, PotionSubpointsAddedToStatPercentPerLevel, 20.0f,   1.0f, false) \
    X(float, EquipmentCONBonus,                         5.0f,    1.0f, false) \
    X(float, EquipmentMaxHPBonus,                       5.0f,    1.0f, false) \
    X(float, EquipmentDefenceBonus,                     5.0f,    1.0f, false) \
    X(float, EquipmentTotalHPBase,                      0.0f,    0.0f, false) \
    X(float, EquipmentTotalDamageBase,                  0.0f,    0.0f, false) \
    X(int,   ChronoCrystalShiftTimeInMinutes,           4,       0,    false) \
    X(int,   ChronoCrystalsCoolDownInMinutes,           120,     0,    true) \
    X(int,   PotionBaseCraftingTime,                    360,     0,    false) \
    X(int,   ProductBaseCraftingTime,                   240,     0,    false) \
    X(int,   EquipmentBaseUpgradeTimeClass1,            240,     0,    false) \
    X(int,   EquipmentBaseUpgradeTimeClass2,            360,     0,    false) \
    X(int,   EquipmentBaseUpgradeTimeClass3,            480,     0,    false) \
    X(int,   EquipmentBaseUpgradeTimeClass4,            600,     0,    false) \
    X(int,   EquipmentBaseUpgradeTimeClass5,            720,     0,    false) \
    X(int,   EquipmentBaseUpgradeTimeClass6,            720,     0,    false) \
    X(int,   BlueprintAirshipBaseDecodeTime,            420,     0,    false) \
    X(int,   BlueprintPotionBaseDecodeTime,             420,     0,    false) \
    X(int,   BlueprintAbilityBaseDecodeTime,            420,     0,    false) \
    X(int,   BlueprintAirshipBaseDecodeTimeShop,        120,     0,    false) \
    X(int,   BlueprintPotionBaseDecodeTimeShop,         120,     0,    false) \
    X(int,   BlueprintAbilityBaseDecodeTimeShop,        120,     0,    false) \
    X(int,   BasePurchasePriceValuable,                 5,       0,    false) \
    X(int,   BasePurchasePriceResource,                 6,       0,    false) \
    X(int,   BasePurchasePriceBlueprint,                10,      0,    false) \
    X(int,   BasePurchasePriceBlueprintAirship,         15,      0,    false) \
    X(int,   BasePurchasePriceBlueprintPotion,          10,      0,    false) \
    X(int,   BasePurchasePriceBlueprintAbility,         15,      0,    false) \
    X(int,   BasePurchasePricePotion,                   10,      0,    false) \
    X(int,   BasePurchasePriceEquipmentClass1,          15,      0,    false) \
    X(int,   BasePurchasePriceEquipmentClass2,          25,      0,    false) \
    X(int,   BasePurchasePriceEquipmentClass3,          35,      0,    false) \
    X(int,   BasePurchasePriceEquipmentClass4,          45,      0,    false) \
    X(int,   BasePurchasePriceEquipmentClass5,          55,      0,    false) \
    X(int,   BasePurchasePriceEquipmentClass6,          65,      0,    false) \
    X(int,   BaseSalePrice,                             5,       0,    false) \
    X(int,   ShopProbabilityPotions,                    80,      0,    false) \
    X(int,   ShopProbabilityBlueprintsAbility,          15,      0,    false) \
    X(int,   ShopDiscountProbabilityResources,          40,      0,    false) \
    X(int,   ShopDiscountProbabilityPotions,            40,      0,    false) \
    X(int,   ShopDiscountProbabilityBlueprints,         40,      0,    false) \
    X(int,   PlasticCommonShopGeneratedProbability,     55,      0,    false) \
    X(int,   PlasticCommonShopDiscountProbability,      30,      0,    false) \
    X(int,   PlasticCommonShopGeneratedAmountMin,       5,       0,    false) \
    X(int,   PlasticCommonShopGeneratedAmountMax,       12,      0,    false) \
    X(int,   GoldRewardedForAd_01,                      50,      0,    false) \
    X(int,   InterstitialAdsInterval,                   2,       0,    false) \
    X(int,   DoubleLootAdsInterval,                     2,       0,    false) \
    X(int,   CaughtPlasticRewardMultiplier,             3,       0,    false) \
    X(float, AirshipBasicHP,                            50.0f,   0.0f, false) \
    X(float, AirshipHPCoef,                             1.3f,    0.0f, false) \
    X(int,   BoostCardSummonRequired1x,                 50,      0,    false) \
    X(int,   BoostCardSummonRequired10x,                450,     0,    false) \
    X(int,   BoostCardsRequiredBase,                    3,       0,    false) \
    X(int,   BoostCardsRequiredPerLevel,                1,       0,    false) \
    X(int,   SummoningLevelCardsRequiredPerLevel,       5,       0,    true)

// One row's facts without its value: a string can be matched against the name here, but reading or
// writing the tuning value itself still takes a macro expansion. The `ReplenishDurationInSeconds`
// row gives that name, true for `isInt` and true for `divides`.
struct TuningValueInfo {
    // Views a string literal made by the preprocessor, so it stays valid for the whole run.
    // Lookups compare it letter for letter, case included.
    std::string_view name;
    // Comes from the type column, not from how a default is written: `AirshipBasicHP` with 50.0f
    // gives false, `BaseSalePrice` with 5 gives true.
    bool isInt;
    // Copied from the last column, which is kept by hand: a new formula that divides by a value
    // needs that row changed to true, as nothing here can detect it.
    bool divides;
};

// `#name` makes the text of the name, and `std::is_same_v` compares the type column with int while
// compiling. The comma at the end separates the entries; the one left after the last row is
// allowed in a braced list.
#define BM_TUNING_INFO(type, name, assetDefault, startValue, divides) \
    TuningValueInfo{#name, std::is_same_v<type, int>, divides},
// The element type and the count are both deduced from the list, so the array grows with the table
// and keeps its row order. It is `inline` so that the files including this header share one array,
// and `constexpr` so that its size can be checked while compiling.
inline constexpr std::array TuningValues{BM_TUNING_VALUES(BM_TUNING_INFO)};
#undef BM_TUNING_INFO

// A row added or removed stops the build here until the number is changed too, which catches a row
// lost by accident in an edit. The count also stands in comments of this header,
// GlobalParameters.h and GlobalParametersStructure.h.
static_assert(TuningValues.size() == 112, "the game has 112 tuning values");

// Reads one tuning value from outside (a JSON member). An int takes a whole number that fits
// 32 bits; a float takes any number that stays finite in single precision. On refusal the
// value is left as it was and `why` says what was wrong.
bool ReadTuningValue(const nlohmann::json& member, int& value, std::string& why);
// The type of `value` picks the overload, so a template such as `ReadMember` follows the table's
// type column. The JSON number 2.5 is refused for an int and taken for a float, 55 is taken by
// both, and 1e39 is refused by both. Passing here does not mean a value is in range: -5 for a
// price is a valid int, and it is `TuningValueInBounds` that refuses it afterwards.
bool ReadTuningValue(const nlohmann::json& member, float& value, std::string& why);
