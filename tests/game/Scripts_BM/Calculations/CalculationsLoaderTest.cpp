/*
 * Runs the JSON balance loader against the game's own defaults file, inline text, a stream and a
 * missing path. Each test loads into a new Calculations_default, which begins with the built-in
 * defaults, and then checks the values, the error text or the captured log. A load either
 * succeeds, perhaps with a warning, or returns false with a message and leaves the asset as it
 * was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts_BM/Calculations/Calculations_default.h"
#include "Scripts_BM/Calculations/CalculationsLoader.h"
#include "engine/core/Log.h"
#include "support/StaticsReset.h"

namespace {

// Statics are reset before each test as well as after it, so a test neither inherits process-wide
// state nor leaves any behind.
class CalculationsLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override { testsupport::ResetAllStatics(); }
};

TEST_F(CalculationsLoaderTest, TheGamesDefaultsFileLoadsWithoutAFault) {
    const std::filesystem::path file = DefaultCalculationsPath();
    ASSERT_TRUE(std::filesystem::exists(file)) << file;

    Calculations_default asset;
    // The built-in default and the file's value are both 5, so without this -1 the check for 5
    // would pass even if the load wrote nothing.
    asset.BaseSalePrice = -1;
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(LoadCalculations(asset, file, error)) << error;
    EXPECT_TRUE(error.empty());
    for (const auto& line : log.Lines()) ADD_FAILURE() << "unexpected log line: " << line.text;
    EXPECT_EQ(asset.BaseSalePrice, 5);

    // The file gives every value, each as the table's default.
    std::ifstream in(file);
    const nlohmann::json root = nlohmann::json::parse(in);
    // Works together with the contains checks below: every table name must be present, and an
    // equal count leaves no room for additional keys.
    EXPECT_EQ(root.size(), TuningValues.size());
    const Calculations defaults;
// Expanded once per row of the table, using only the name column. The comparison is exact even for
// floats, so the file must spell a value that parses to the very same float as the default.
#define BM_EVERY_VALUE(type, name, assetDefault, startValue, divides) \
    EXPECT_TRUE(root.contains(#name)) << #name;                        \
    EXPECT_EQ(asset.name, defaults.name) << #name;
    BM_TUNING_VALUES(BM_EVERY_VALUE)
#undef BM_EVERY_VALUE
}

TEST_F(CalculationsLoaderTest, MissingValuesKeepTheBuiltInDefaultAndUnknownKeysWarn) {
    Calculations_default asset;
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(LoadCalculationsFromString(asset, R"({"BaseSalePrice": 9, "AirshipHPCoef": 2.5, "BaseSalePrise": 3})",
                                           "calculations.json", error))
        << error;
    EXPECT_EQ(asset.BaseSalePrice, 9);
    EXPECT_EQ(asset.AirshipHPCoef, 2.5f);
    EXPECT_EQ(asset.BasePurchasePricePotion, 10);
    EXPECT_EQ(asset.EnemyStatValueCoef, 0.013f);
    // An assertion rather than an expectation, because the next line indexes the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("calculations.json") && log.Contains("BaseSalePrise"));
}

TEST_F(CalculationsLoaderTest, AFaultyFileIsRefusedWholeWithTheFileAndTheKeyNamed) {
    // All but the last text carry a good BaseSalePrice of 9 ahead of the fault, so a loader that
    // applied values while reading would leave 9 behind instead of 5. The 1e39 case is a valid
    // double but lies beyond the largest float, about 3.4e38.
    const struct {
        const char* text;
        const char* names;  // what the message must name besides the file
    } cases[] = {
        {R"({"BaseSalePrice": 9, "HeroExperienceCoefNormal": 0})", "HeroExperienceCoefNormal"},
        {R"({"BaseSalePrice": 9, "ReplenishDurationInSeconds": 0})", "ReplenishDurationInSeconds"},
        {R"({"BaseSalePrice": 9, "NumberOfWavesCoef": 0.0})", "NumberOfWavesCoef"},
        {R"({"BaseSalePrice": 9, "ChronoCrystalsCoolDownInMinutes": 0})", "ChronoCrystalsCoolDownInMinutes"},
        {R"({"BaseSalePrice": 9, "BasePurchasePricePotion": "10"})", "BasePurchasePricePotion"},
        {R"({"BaseSalePrice": 9, "InterstitialAdsInterval": 1.5})", "InterstitialAdsInterval"},
        {R"({"BaseSalePrice": 9, "AirshipHPCoef": 1e39})", "AirshipHPCoef"},
        // Out of the value's range: a percent past 100, a negative time, an amount that would
        // be made into a list a billion long, a base past a million.
        {R"({"BaseSalePrice": 9, "ShopProbabilityPotions": 101})", "ShopProbabilityPotions"},
        {R"({"BaseSalePrice": 9, "PotionBaseCraftingTime": -5})", "PotionBaseCraftingTime"},
        {R"({"BaseSalePrice": 9, "PlasticCommonShopGeneratedAmountMax": 1000000000})", "outside 0 to 1000"},
        {R"({"BaseSalePrice": 9, "LocationsDifficultyBase": 1e7})", "LocationsDifficultyBase"},
        {R"({"BaseSalePrice": 9, )", "JSON"},
        {R"([1, 2])", "object"},
    };
    for (const auto& c : cases) {
        // A new asset and error for each case, so no result can come from the case before.
        Calculations_default asset;
        std::string error;
        EXPECT_FALSE(LoadCalculationsFromString(asset, c.text, "balance/calculations.json", error)) << c.text;
        EXPECT_NE(error.find("balance/calculations.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_EQ(asset.BaseSalePrice, 5) << "nothing of a refused file is applied: " << c.text;
    }

    // A 0 is fine where nothing divides by it.
    Calculations_default asset;
    std::string error;
    EXPECT_TRUE(LoadCalculationsFromString(asset, R"({"BaseSalePrice": 0, "EnemyStatValueBase": 0})", "c.json", error))
        << error;
    // Reading 0 here, not the default 5, shows that the zero was applied and not taken for an
    // absent value.
    EXPECT_EQ(asset.BaseSalePrice, 0);
}

TEST_F(CalculationsLoaderTest, StreamsAndMissingFilesReport) {
    Calculations_default asset;
    std::string error;
    std::istringstream in(R"({"DoubleLootAdsInterval": 4})");
    // The stream overload has no path of its own, so the caller passes the name to report it
    // under. The overload below takes that name from the path.
    ASSERT_TRUE(LoadCalculations(asset, in, "stream", error)) << error;
    EXPECT_EQ(asset.DoubleLootAdsInterval, 4);

    EXPECT_FALSE(LoadCalculations(asset, std::filesystem::path("/nonexistent/calculations.json"), error));
    EXPECT_NE(error.find("/nonexistent/calculations.json"), std::string::npos) << error;
}

}  // namespace
