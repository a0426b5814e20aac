/*
 * Checks how a side quest slot is kept in the preference store: its key names, what each save flag
 * writes, how the fractional enemy strength becomes a whole number, and what a load gives for a
 * slot never saved. The tests fill a QuestParameters, save it to an in-memory store and look at
 * the stored integers or load them into a second object. Index has to be set before a save because
 * it is part of each key.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/SideQuests/QuestParameters.h"
#include "engine/platform/Preferences.h"
#include "support/StaticsReset.h"

namespace {

class QuestParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        LoadSaveTools::SetStore(&store);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Lists the keys a full save writes. The active key must stay first, since the first test
    // expects a short save to write the entry at position 0 and no other. The currency key is left
    // out because a save does not write it.
    static std::vector<std::string> Keys(const QuestParameters& q) {
        return {q.PrefsKeyActive(),           q.PrefsKeyLocation(),          q.PrefsKeyQuestType(),
                q.PrefsKeyEnemyStatsValue(),  q.PrefsKeySublocations(),      q.PrefsKeyWaves(),
                q.PrefsKeyMinEnemiesInWave(), q.PrefsKeyMaxEnemiesInWave(),  q.PrefsKeyReputation(),
                q.PrefsKeyRewardQuantity(),   q.PrefsDescLocalisedKeyIndex()};
    }
    engine::MemoryPreferences store;
};

TEST_F(QuestParametersTest, ASlotKeepsItsSettingsUnderKeysNumberedByTheSlot) {
    QuestParameters quest;
    quest.Index = 2;
    // The strength pads the slot number to five digits, the other keys to three, so slot 2 gives
    // 00002 and 002.
    EXPECT_EQ(Keys(quest), (std::vector<std::string>{"Quest_active_002", "Quest_Location_002", "Quest_type_002",
                                                     "Quest_EnemyStatsValue_00002", "Quest_Sublocations_002",
                                                     "Quest_Waves_002", "Quest_MinEnemiesInWave_002",
                                                     "Quest_MaxEnemiesInWave_002", "Quest_Reputation_002",
                                                     "Quest_reward_quantity_002", "Quest_DescKeyIndex_002"}));
    EXPECT_EQ(quest.PrefsKeyCurrencyIndex(), "Quest_currency_index_002");

    quest.Active = true;
    quest.QuestType = 2;
    quest.LocationIndex = 14;
    quest.EnemyStatsValue = 1.2345f;
    quest.Sublocations = 1;
    quest.Waves = 3;
    quest.MinEnemiesInWave = 4;
    quest.MaxEnemiesInWave = 5;
    quest.ReputationGained = 9;
    quest.RewardQuantity = 17;
    quest.DescLocalisedKeyIndex = 13;

    // With the first flag false only the active state is saved, as 1 for true.
    quest.SaveToPrefs(false, false);
    const auto keys = Keys(quest);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.HasKey(keys[i]), i == 0) << keys[i];
    EXPECT_EQ(store.GetInt("Quest_active_002", 0), 1);

    quest.SaveToPrefs(true, false);
    EXPECT_EQ(store.FlushCount(), 0);
    // 1.2345 times 100 is 123.45, stored as 123. Loading divides again and gives 1.23, so the last
    // two decimals are lost.
    EXPECT_EQ(store.GetInt("Quest_EnemyStatsValue_00002", 0), 123) << "hundredths";
    EXPECT_FALSE(store.HasKey(quest.PrefsKeyCurrencyIndex()));
    quest.SaveToPrefs(false, true);
    EXPECT_EQ(store.FlushCount(), 1);

    QuestParameters loaded;
    loaded.LoadFromPrefs(2);
    EXPECT_EQ(loaded.Index, 2);
    EXPECT_TRUE(loaded.Active);
    EXPECT_EQ(loaded.QuestType, 2);
    EXPECT_EQ(loaded.LocationIndex, 14);
    EXPECT_FLOAT_EQ(loaded.EnemyStatsValue, 1.23f) << "two decimals survive";
    EXPECT_EQ(loaded.Waves, 3);
    EXPECT_EQ(loaded.MinEnemiesInWave, 4);
    EXPECT_EQ(loaded.MaxEnemiesInWave, 5);
    EXPECT_EQ(loaded.ReputationGained, 9);
    EXPECT_EQ(loaded.RewardQuantity, 17);
    EXPECT_EQ(loaded.DescLocalisedKeyIndex, 13);
}

// Covers ties, ordinary values, values too large for an int and values that are not finite.
TEST_F(QuestParametersTest, TheStrengthIsStoredInHundredthsRoundedHalfToEven) {
    struct Case {
        float strength;
        int stored;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Eighths are exact in binary, so these are true ties: 12.5 goes to 12, 37.5 to 38 and 62.5 to
    // 62. 3e9 in hundredths is beyond an int and is held at its limit, while infinity and NaN are
    // stored as 0.
    const Case cases[] = {{0.125f, 12}, {0.375f, 38},    {0.625f, 62},     {-0.125f, -12}, {1.2345f, 123},
                          {0.1f, 10},   {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {inf, 0},       {std::nanf(""), 0}};
    for (const Case& c : cases) {
        QuestParameters quest;
        quest.Index = 1;
        quest.EnemyStatsValue = c.strength;
        quest.SaveToPrefs(true, false);
        // The fallback of -99 matches no expected value, so a key that was not written cannot pass
        // for a stored 0.
        EXPECT_EQ(store.GetInt("Quest_EnemyStatsValue_00001", -99), c.stored) << c.strength;
    }
}

TEST_F(QuestParametersTest, AnEmptyStoreGivesAnInactiveSlotWithTheFirstDescription) {
    QuestParameters quest;
    EXPECT_FALSE(quest.Active);
    quest.LoadFromPrefs(4);
    EXPECT_EQ(quest.Index, 4);
    EXPECT_FALSE(quest.Active);
    EXPECT_EQ(quest.QuestType, 0);
    EXPECT_EQ(quest.LocationIndex, 0);
    EXPECT_EQ(quest.EnemyStatsValue, 0.0f);
    EXPECT_EQ(quest.Waves, 0);
    // The description is the one setting checked here that falls back to 1 rather than 0.
    EXPECT_EQ(quest.DescLocalisedKeyIndex, 1);
    // Any stored number other than 1 counts as inactive, so 2 does not switch the slot on.
    store.SetInt("Quest_active_004", 2);
    quest.LoadFromPrefs(4);
    EXPECT_FALSE(quest.Active) << "active only for 1";
}

}  // namespace
