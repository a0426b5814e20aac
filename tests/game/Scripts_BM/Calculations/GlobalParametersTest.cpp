/*
 * Follows the tuning values through the static GlobalParameters: the start values of a fresh
 * process, the copy made from a balance asset, and the server record laid over that copy. The
 * tests expand the same macro table that names the values, so a new row is covered by the copy
 * test without a new check. A server record is judged value by value: a bad entry is logged and
 * skipped while the rest apply, and only a record that is not an object is refused as a whole.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/Calculations_default.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Calculations/GlobalParametersStructure.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "support/StaticsReset.h"

namespace {

// GlobalParameters is reset on both sides of a test because its members are static and would
// otherwise carry one test's values into the next.
class GlobalParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        GlobalParameters::ResetForTests();
    }
    void TearDown() override {
        GlobalParameters::ResetForTests();
        testsupport::ResetAllStatics();
    }
};

// Gives every value of the asset a number of its own (its position in the table plus a
// fraction for floats), so a value copied under the wrong name shows.
void Distinct(Calculations& asset) {
    int i = 0;
// The counter rises before the assignment, so the first row gets 1001 as an int or 1001.25 as a
// float. The quarter is exact in binary, which lets the copy be compared with plain equality.
#define BM_DISTINCT(type, name, assetDefault, startValue, divides) \
    ++i;                                                            \
    asset.name = static_cast<type>(1000 + i + (std::is_same_v<type, float> ? 0.25 : 0));
    BM_TUNING_VALUES(BM_DISTINCT)
#undef BM_DISTINCT
}

TEST_F(GlobalParametersTest, BeforeInitialiseTheValuesAreThoseOfAFreshProcess) {
    // These are the table's start values, not the asset defaults: LocationsDifficultyBase is 1
    // here but 4 once an asset has been copied in.
    EXPECT_EQ(GlobalParameters::LocationsDifficultyBase, 1.0f);
    EXPECT_EQ(GlobalParameters::EquipmentDefenceBonus, 1.0f);
    for (float zero : {GlobalParameters::MinNumberOfEnemiesOffsetTutorial, GlobalParameters::MaxNumberOfEnemiesOffsetTutorial,
                       GlobalParameters::ShootAirshipProbability, GlobalParameters::ShootAirshipMinDistance,
                       GlobalParameters::ShootRangedOrCasterProbability, GlobalParameters::EquipmentTotalHPBase,
                       GlobalParameters::EquipmentTotalDamageBase, GlobalParameters::AirshipBasicHP,
                       GlobalParameters::AirshipHPCoef})
        EXPECT_EQ(zero, 0.0f);
    EXPECT_EQ(GlobalParameters::ReplenishDurationInSeconds, 0);
    EXPECT_EQ(GlobalParameters::InterstitialAdsInterval, 0);
}

TEST_F(GlobalParametersTest, InitialiseCopiesEveryValueUnderItsOwnName) {
    auto* asset = engine::AssetRegistry::Instance().Create<Calculations_default>("Calculations");
    Distinct(*asset);
    auto* basic = engine::AssetRegistry::Instance().Create<Config_basic>("Config_basic");
    // Initialize() without an argument finds the asset through this chain, from
    // Globals::Config_basic to its Calculations member. Both links must be in place before the
    // call.
    basic->Calculations = asset;
    Globals::Config_basic = basic;

    GlobalParameters::Initialize();
    int copied = 0;
// The comparison is repeated as a number, 1 for a match, so that the total also pins the table's
// length. Adding or removing a row means changing the 112 below.
#define BM_COPIED(type, name, assetDefault, startValue, divides) \
    EXPECT_EQ(GlobalParameters::name, asset->name) << #name;     \
    copied += GlobalParameters::name == asset->name;
    BM_TUNING_VALUES(BM_COPIED)
#undef BM_COPIED
    EXPECT_EQ(copied, 112);

    GlobalParameters::ResetForTests();
    // The reset returns to the start values, which are not all zero: BaseSalePrice goes to 0 but
    // NumberOfWavesBase to 1.
    EXPECT_EQ(GlobalParameters::BaseSalePrice, 0);
    EXPECT_EQ(GlobalParameters::NumberOfWavesBase, 1.0f);
}

TEST_F(GlobalParametersTest, InitialiseWithoutABalanceAssetChangesNothing) {
    engine::LogCapture log;
    // Neither the start value 0 nor the asset default 5, so a stray reset or copy would show. No
    // Config_basic is set in this test, which leaves Initialize() without an asset to find.
    GlobalParameters::BaseSalePrice = 9;
    GlobalParameters::Initialize();
    EXPECT_EQ(GlobalParameters::BaseSalePrice, 9);
    EXPECT_TRUE(log.Contains("no balance asset"));
}

TEST_F(GlobalParametersTest, TheServerRecordOverridesOnlyTheValuesItGives) {
    Calculations_default asset;
    GlobalParameters::Initialize(asset);
    // The number -99999 marks a value as not given, whether written as an int or a float, and the
    // match is exact: -99998 is taken as a real value. A duration of 0 is accepted here although
    // the file loader refuses it.
    const nlohmann::json record = {
        {"Dummy_identificator", 17},
        {"BaseSalePrice", 8},
        {"BasePurchasePricePotion", -99999},          // not given
        {"CollectiveExperienceCoefNormal", -99999.0},  // not given, as a float
        {"HeroExperienceCoefNormal", -99998},          // given
        {"EnemyStatValueCoef", 0.5},
        {"ReplenishDurationInSeconds", 0},             // the formulas cope with a 0
        {"SomethingElse", 3},
    };
    ASSERT_TRUE(GlobalParameters::ApplyServerRecord(record));
    EXPECT_EQ(GlobalParameters::BaseSalePrice, 8);
    EXPECT_EQ(GlobalParameters::BasePurchasePricePotion, 10);
    EXPECT_EQ(GlobalParameters::CollectiveExperienceCoefNormal, 4.5f);
    EXPECT_EQ(GlobalParameters::HeroExperienceCoefNormal, -99998.0f);
    EXPECT_EQ(GlobalParameters::EnemyStatValueCoef, 0.5f);
    EXPECT_EQ(GlobalParameters::ReplenishDurationInSeconds, 0);
    EXPECT_EQ(GlobalParameters::LocationsDifficultyBase, 4.0f) << "values the record lacks stay the asset's";

    // Parses the same record without applying it. A number the record lacks holds NotGiven, which
    // is how applying it can tell an absent value from a real 0.
    const auto r = GlobalParametersStructure::FromJson(record);
    EXPECT_EQ(r.Dummy_identificator, 17);
    EXPECT_TRUE(r.Ads_test_mode) << "a record without the flag asks for test adverts";
    EXPECT_FALSE(r.Allow_cheats);
    EXPECT_EQ(r.BasePurchasePriceEquipmentClass3, GlobalParametersStructure::NotGiven);
}

TEST_F(GlobalParametersTest, BadServerValuesAreLoggedAndKeepTheCurrentValue) {
    Calculations_default asset;
    GlobalParameters::Initialize(asset);
    // The large integers would slip through a plain narrowing: 4294967296 is 2 to the 32nd, whose
    // low 32 bits are 0, and 18446744073709551615 would turn into -1. 1e300 is finite as a double
    // but not as a float. The last two rows have the right type and fail only on the range.
    const struct {
        const char* name;
        nlohmann::json value;
        const char* why;
    } cases[] = {
        {"BaseSalePrice", "8", "is not a number"},
        {"BaseSalePrice", true, "is not a number"},
        {"BaseSalePrice", nullptr, "is not a number"},
        {"BaseSalePrice", 2.5, "is not a whole number"},
        {"BaseSalePrice", 4294967296LL, "does not fit a 32-bit int"},
        {"BaseSalePrice", 18446744073709551615ULL, "does not fit a 32-bit int"},
        {"NumberOfWavesCoef", 1e300, "finite"},
        {"NumberOfWavesCoef", std::numeric_limits<double>::quiet_NaN(), "finite"},
        {"NumberOfWavesCoef", nlohmann::json::array({1}), "is not a number"},
        {"BaseSalePrice", -1, "outside 0 to 1000000"},
        {"NumberOfWavesCoef", 2e6, "outside -1000000 to 1000000"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message logged for an earlier case cannot satisfy the
        // check.
        engine::LogCapture log;
        ASSERT_TRUE(GlobalParameters::ApplyServerRecord(nlohmann::json{{c.name, c.value}, {"GoldRewardedForAd_01", 70}}));
        EXPECT_EQ(GlobalParameters::BaseSalePrice, 5) << c.value.dump();
        EXPECT_EQ(GlobalParameters::NumberOfWavesCoef, 80.0f) << c.value.dump();
        EXPECT_EQ(GlobalParameters::GoldRewardedForAd_01, 70) << "the good values of the record still apply";
        EXPECT_TRUE(log.Contains(c.name) && log.Contains(c.why)) << c.value.dump();
        // Puts the value back so that the next round's 70 has to come from its own record.
        GlobalParameters::GoldRewardedForAd_01 = 50;
    }

    // A whole number written with a decimal point is still a whole number.
    ASSERT_TRUE(GlobalParameters::ApplyServerRecord(nlohmann::json{{"BaseSalePrice", 6.0}}));
    EXPECT_EQ(GlobalParameters::BaseSalePrice, 6);

    engine::LogCapture log;
    // The return value reports only whether the record was an object. The bad values above still
    // gave true.
    EXPECT_FALSE(GlobalParameters::ApplyServerRecord(nlohmann::json::array({1, 2})));
    EXPECT_TRUE(log.Contains("not a JSON object"));
    EXPECT_EQ(GlobalParameters::BaseSalePrice, 6);
}

TEST_F(GlobalParametersTest, ABadFlagKeepsItsDefault) {
    engine::LogCapture log;
    // The 0 is not a boolean, and reading it as false would switch off a flag that defaults to
    // true. The fault stays with its own key, so Allow_cheats is still taken.
    const auto r = GlobalParametersStructure::FromJson({{"Ads_test_mode", 0}, {"Allow_cheats", true}});
    EXPECT_TRUE(r.Ads_test_mode);
    EXPECT_TRUE(r.Allow_cheats);
    EXPECT_TRUE(log.Contains("Ads_test_mode"));
}

}  // namespace
