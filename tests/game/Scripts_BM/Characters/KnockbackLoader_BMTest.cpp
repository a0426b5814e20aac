// The units' knock-back as content: read, checked, and in the configuration the game uses.

#include <gtest/gtest.h>

#include <string>

#include "Scripts_BM/Characters/KnockbackLoader_BM.h"
#include "Scripts_BM/Configs/Config_characters_BM.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// How far a knock-back of strength 1 carries a unit: the curve's area times the duration.
float ReachPerStrength(const Config_characters_BM& config) {
    // Adds up 600 thin strips, each sampled at its middle. A straight fall from 1 to 0 has area
    // 0.5, so with a duration of 0.25 the reach is 0.125 per unit of strength, and a strength of 5
    // carries a unit 0.625.
    float reach = 0;
    constexpr int steps = 600;
    for (int i = 0; i < steps; ++i) reach += config.PushBackCurve.Evaluate((i + 0.5f) / steps) / steps;
    return reach * config.KnockbackDuration;
}

TEST(KnockbackLoader_BMTest, TheGamesContentMakesStruckUnitsMove) {
    // The assets live in static state, which is cleared before loading and again at the end so
    // that this content does not reach other tests.
    testsupport::ResetAllStatics();
    {
        GameAssets& assets = GameAssets::Create();
        ASSERT_TRUE(assets.contentOk) << assets.contentMessage;
        const Config_characters_BM& config = *assets.characters;
        EXPECT_GT(config.PushBackCurve.Evaluate(0), 0.5f) << "a blow pushes at once";
        EXPECT_NEAR(config.PushBackCurve.Evaluate(1), 0, 1e-6f) << "and the push dies away";
        // The limits apply to the product of curve, duration and default strength, so any one of
        // them may be tuned as long as the distance stays in range.
        const float reach = ReachPerStrength(config) * config.KnockbackDefaultStrength;
        EXPECT_GT(reach, 0.5f) << "far enough to part two units that touch";
        EXPECT_LT(reach, 4.0f) << "not across the battlefield";
    }
    testsupport::ResetAllStatics();
}

TEST(KnockbackLoader_BMTest, ReadsTheFileAndRejectsWhatWouldBreakTheMotion) {
    Config_characters_BM config;
    // Both tangents are -1, the slope of a line from 1 at time 0 to 0 at time 1. The curve is
    // therefore straight and has to give 0.5 halfway.
    const ContentReport good = KnockbackLoader_BM::LoadText(
        "knockback.json",
        R"({"KnockbackDefaultStrength": 5, "KnockbackDuration": 0.25,
            "PushBackCurve": [{"Time": 0, "Value": 1, "OutTangent": -1}, {"Time": 1, "Value": 0, "InTangent": -1}]})",
        config);
    ASSERT_TRUE(good.Ok()) << good.Message();
    EXPECT_FLOAT_EQ(config.KnockbackDefaultStrength, 5);
    EXPECT_FLOAT_EQ(config.KnockbackDuration, 0.25f);
    EXPECT_NEAR(config.PushBackCurve.Evaluate(0.5f), 0.5f, 1e-5f);

    struct Case {
        const char* why;
        std::string text;
    };
    // A valid curve for the cases with a bad number, so that only the duration or the strength can
    // be the reason for the rejection.
    const std::string curve = R"("PushBackCurve": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 0}])";
    const Case faults[] = {
        {"no curve", R"({"KnockbackDuration": 1})"},
        {"one key", R"({"PushBackCurve": [{"Time": 0, "Value": 1}]})"},
        {"value pulls back", R"({"PushBackCurve": [{"Time": 0, "Value": -1}, {"Time": 1, "Value": 0}]})"},
        {"time past the end", R"({"PushBackCurve": [{"Time": 0, "Value": 1}, {"Time": 2, "Value": 0}]})"},
        {"zero duration", R"({"KnockbackDuration": 0, )" + curve + "}"},
        {"negative strength", R"({"KnockbackDefaultStrength": -2, )" + curve + "}"},
        {"not an object", "[]"},
    };
    for (const Case& c : faults) {
        // A new configuration for each fault keeps values from one case out of the next, and its
        // defaults show whether the loader wrote anything.
        Config_characters_BM fresh;
        const ContentReport report = KnockbackLoader_BM::LoadText("knockback.json", c.text, fresh);
        EXPECT_FALSE(report.Ok()) << c.why;
        EXPECT_NE(report.Message().find("knockback.json"), std::string::npos) << c.why << ": names the file";
        EXPECT_TRUE(fresh.PushBackCurve.keys().empty()) << c.why << ": nothing half-loaded";
        // 1 is the default duration. The zero-duration case shows that a rejected value is not
        // stored before the error is found.
        EXPECT_FLOAT_EQ(fresh.KnockbackDuration, 1.0f) << c.why;
    }
}

}  // namespace
