/*
 * Saves and loads single timer records through a memory store and compares them with the raw keys
 * and values underneath. The record finds its store through LoadSaveTools and the time through the
 * current wall clock, so the fixture installs both before a test body runs. Loading is also tried
 * with absent and unexpected values.
 */
#include <gtest/gtest.h>

#include "Scripts/Timers/TimerPrefs.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "support/FakeWallClock.h"
#include "support/StaticsReset.h"

namespace {

class TimerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        LoadSaveTools::SetStore(&store);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }
    testsupport::FakeWallClock clock;
    engine::MemoryPreferences store;
};

TEST_F(TimerPrefsTest, ARecordKeepsItsExpiryAndStateUnderKeysNumberedByItsTimer) {
    TimerPrefs record(7);
    EXPECT_EQ(record.PrefsKeyExpireTime(), "Timer_Expiration_007");
    EXPECT_EQ(record.PrefsKeyState(), "Timer_state007");

    record.ExpirationTime = DateTime::Now().AddSeconds(300);
    record.State = TIMER_STATE::RUNNING;
    record.SaveToPrefs();
    // RUNNING is stored as 2 and IDLE as 1, so a missing number, read here as 0, differs from
    // both.
    EXPECT_EQ(store.GetInt("Timer_state007", 0), 2);
    EXPECT_EQ(store.GetString("Timer_Expiration_007"), std::to_string(record.ExpirationTime.ToBinary()));
    EXPECT_EQ(store.FlushCount(), 0) << "the timer flushes, not its record";

    TimerPrefs loaded(7);
    loaded.LoadFromPrefs();
    EXPECT_EQ(loaded.ExpirationTime, record.ExpirationTime);
    EXPECT_EQ(loaded.State, TIMER_STATE::RUNNING);

    record.State = TIMER_STATE::IDLE;
    record.SaveToPrefs();
    EXPECT_EQ(store.GetInt("Timer_state007", 0), 1);
}

TEST_F(TimerPrefsTest, OnlyAStoredTwoRunsAndAMissingExpiryIsNow) {
    struct Case {
        bool stored;
        int value;
        TIMER_STATE state;
    };
    for (const Case c :
         {Case{false, 0, TIMER_STATE::IDLE}, Case{true, 0, TIMER_STATE::IDLE}, Case{true, 1, TIMER_STATE::IDLE},
          Case{true, 2, TIMER_STATE::RUNNING}, Case{true, 3, TIMER_STATE::IDLE}}) {
        // A new store for each case keeps a number written by one from being read by the next.
        engine::MemoryPreferences local;
        LoadSaveTools::SetStore(&local);
        if (c.stored) local.SetInt("Timer_state001", c.value);
        TimerPrefs record(1);
        record.LoadFromPrefs();
        EXPECT_EQ(record.State, c.state) << (c.stored ? "stored " + std::to_string(c.value) : "absent");
        // No expiry was stored, so the load takes the current time. Exact equality works because
        // the fake clock stands still until a test advances it.
        EXPECT_EQ(record.ExpirationTime, DateTime::Now());
    }
}

}  // namespace
