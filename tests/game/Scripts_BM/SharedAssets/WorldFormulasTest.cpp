// A location's number shapes its level: the formulas of the three ranges (quest location 0,
// the tutorial stretch 1 to 24, the story from 25), read from the balance defaults, at their
// boundaries, and the fixed wave lists that override them.

#include <gtest/gtest.h>

#include <set>

#include "Scripts_BM/Calculations/Calculations_default.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/EnemyWavesDefinition.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/Random.h"
#include "support/StaticsReset.h"

namespace {

class WorldFormulasTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        Calculations_default balance;  // the balance asset's defaults, as a fresh start has them
        GlobalParameters::Initialize(balance);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
};

TEST_F(WorldFormulasTest, WavesSublocationsAndEnemiesFollowTheRangeOfTheNumber) {
    struct Case {
        int index;
        int sublocations;
        int waves;
        float average;
        float minimum;
        float maximum;
    };
    // Location 0 carries the quest values 2.5 sublocations, 3.5 waves, 2.5 enemies.
    const Case cases[] = {
        {0, 2, 4, 2.5f, 1.5f, 2.5f},                     // halves to even: 2.5 -> 2, 3.5 -> 4
        {1, 1, 1, 1.090909f, 1.090909f, 1.090909f},     // 1/11 + 1
        {10, 1, 2, 1.909091f, 1.909091f, 1.909091f},    // round(1.909) = 2
        {24, 1, 3, 3.181818f, 3.181818f, 3.181818f},    // the last of the tutorial stretch
        {25, 2, 2, 2.033333f, 1.033333f, 2.033333f},    // round(1.556) = 2; truncated 2.2525
        {30, 2, 2, 2.2f, 1.2f, 2.2f},
        {100, 3, 3, 4.533333f, 3.533333f, 4.533333f},   // round(3.22); truncated 3.19
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Location_BM location;
        location.Index = c.index;
        location.sublocationsQuest = 2.5f;
        location.wavesQuest = 3.5f;
        location.enemiesInWaveQuest = 2.5f;
        EXPECT_EQ(location.Sublocations(), c.sublocations);
        EXPECT_EQ(location.WavesTotal(), c.waves);
        EXPECT_FLOAT_EQ(location.AverageEnemiesInWave(), c.average);
        EXPECT_FLOAT_EQ(location.MinEnemiesInWave(), c.minimum);
        EXPECT_FLOAT_EQ(location.MaxEnemiesInWave(), c.maximum);
    }
}

TEST_F(WorldFormulasTest, EachRangeTakesItsOwnEnemyOffsets) {
    GlobalParameters::MinNumberOfEnemiesOffsetTutorial = 0.5f;
    GlobalParameters::MaxNumberOfEnemiesOffsetTutorial = 0.75f;
    GlobalParameters::MinNumberOfEnemiesOffset = 1.0f;
    GlobalParameters::MaxNumberOfEnemiesOffset = 1.5f;
    struct Case {
        int index;
        float minimum;
        float maximum;
    };
    const Case cases[] = {
        {0, 2.0f, 4.5f},   // quest average 3: minus the story offset, times the story factor
        {11, 1.5f, 2.75f}, // tutorial average 2: minus 0.5, plus 0.75 (added, not multiplied)
        {60, 2.2f, 4.8f},  // story average 3.2: minus 1, times 1.5
        {1, 1.0f, 1.840909f},  // 1.09 - 0.5 is held at 1; the maximum is not clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Location_BM location;
        location.Index = c.index;
        location.enemiesInWaveQuest = 3.0f;
        EXPECT_FLOAT_EQ(location.MinEnemiesInWave(), c.minimum);
        EXPECT_FLOAT_EQ(location.MaxEnemiesInWave(), c.maximum);
    }
}

TEST_F(WorldFormulasTest, EnemyStatValueComesFromTheQuestTheFixedValueOrTheFormulaAndNeverFallsBelowATenth) {
    struct Case {
        const char* what;
        int index;
        int difficulty;
        float fixed;
        float quest;
        float expected;
    };
    const Case cases[] = {
        {"formula at difficulty 1 gives -1.8, held at 0.1", 30, 1, -1.0f, 9.0f, 0.1f},
        {"formula at difficulty 16", 30, 16, -1.0f, 9.0f, 0.1168711f},
        {"formula at difficulty 96", 5, 96, -1.0f, 9.0f, 30.65453f},
        {"exactly -1 is not fixed", 30, 96, -1.0f, 9.0f, 30.65453f},
        {"a fixed value", 30, 96, 2.5f, 9.0f, 2.5f},
        {"a fixed 0 is held at 0.1", 30, 96, 0.0f, 9.0f, 0.1f},
        {"a quest location takes its quest value over a fixed one", 0, 96, 7.0f, 3.25f, 3.25f},
        {"a small quest value is held at 0.1", 0, 96, -1.0f, 0.05f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Location_BM location;
        location.Index = c.index;
        location.Difficulty = c.difficulty;
        location.EnemyStatFixed = c.fixed;
        location.SetEnemyStatsQuest(c.quest);
        EXPECT_NEAR(location.EnemyStatsValue(), c.expected, 1e-4f);
    }
}

TEST_F(WorldFormulasTest, ALaterServerValueChangesTheNextRead) {
    Location_BM location;
    location.Index = 30;
    EXPECT_EQ(location.Sublocations(), 2);
    GlobalParameters::NumberOfSublocationsCoef = 10.0f;  // 30 / 10 + 1
    EXPECT_EQ(location.Sublocations(), 4);
}

TEST_F(WorldFormulasTest, AFixedWaveListSetsTheWavesAndTheirCountsWhateverTheNumber) {
    EnemyWavesDefinition waves;
    waves.WavesDeailsList = {{2}, {5}, {7}};
    for (int index : {0, 10, 100}) {
        SCOPED_TRACE(index);
        Location_BM location;
        location.Index = index;
        location.wavesQuest = 9.0f;
        location.EnemyWavesDefinition = &waves;
        EXPECT_EQ(location.WavesTotal(), 3);
        EXPECT_EQ(location.GetEnemiesCount(0), 2) << "below the first wave: the first";
        EXPECT_EQ(location.GetEnemiesCount(2), 5);
        EXPECT_EQ(location.GetEnemiesCount(7), 7) << "beyond the last wave: the last";
    }
    EXPECT_EQ(waves.GetDetail(-3), &waves.WavesDeailsList[0]);

    // A definition without a list leaves the formulas in charge; an empty list has no detail.
    EnemyWavesDefinition formulas;
    Location_BM location;
    location.Index = 10;
    location.EnemyWavesDefinition = &formulas;
    EXPECT_EQ(location.WavesTotal(), 2);
    EXPECT_EQ(formulas.GetDetail(1), nullptr);
}

TEST_F(WorldFormulasTest, WithoutAListTheCountIsARoundedDrawBetweenMinimumAndMaximum) {
    struct Case {
        int index;
        std::set<int> expected;
    };
    const Case cases[] = {
        {1, {1}},       // 1.09 to 1.09
        {30, {1, 2}},   // 1.2 to 2.2
        {100, {4, 5}},  // 3.53 to 4.53
    };
    engine::Random::Global().Seed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Location_BM location;
        location.Index = c.index;
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(location.GetEnemiesCount(1));
        EXPECT_EQ(seen, c.expected);
    }
}

}  // namespace
