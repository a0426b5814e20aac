/*
 * Drives timers through start, countdown, expiry and stop with a fake clock and a memory store, so
 * hours can pass without waiting. A test builds a timer, may write a stored expiry for it, loads
 * the progress, and then starts the timer directly, through its controller or by running frames.
 * That order matters, since the load is what brings the stored record to the timer. Results are
 * read from the listener calls, the time text and the stored keys. A last test covers the text
 * format on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Timers/Timer.h"
#include "Scripts/Timers/TimersController.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "support/FakeWallClock.h"
#include "support/SceneTest.h"

namespace {

class TimerTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::WallClock::SetCurrent(&clock);
        LoadSaveTools::SetStore(&store);
    }

    // A timer with a time text, listed in the globals, and the progress record loaded for it.
    Timer* MakeTimer(int index, bool looping, int span = 300) {
        engine::GameObject* object = scene->CreateObject("Timer" + std::to_string(index));
        Timer* timer = object->AddComponent<Timer>();
        timer->Index = index;
        timer->Looping = looping;
        timer->TimeSpanSeconds = span;
        // The text sits on a child object of its own, so it can be shown or hidden without
        // switching the timer's object off.
        timer->TimerText = scene->CreateObject("TimerText", &object->transform())->AddComponent<engine::Text>();
        Globals_BM::Timers.push_back(timer);
        return timer;
    }
    void LoadProgress() { Globals::GameStatsOrCreate().LoadAll(); }
    // Writes through a TimerPrefs record, so the keys match those the timer reads. A negative
    // number of seconds gives an expiry already in the past. Call it before LoadProgress, or the
    // loaded record will not have it.
    void StoreExpiry(int index, double secondsFromNow, bool running) {
        TimerPrefs record(index);
        record.ExpirationTime = DateTime::Now().AddSeconds(secondsFromNow);
        record.State = running ? TIMER_STATE::RUNNING : TIMER_STATE::IDLE;
        record.SaveToPrefs();
    }
    // Negative once the expiry has passed.
    double SecondsLeft(Timer* timer) { return timer->ExpirationTime().SecondsSince(DateTime::Now()); }

    testsupport::FakeWallClock clock;
    engine::MemoryPreferences store;
};

TEST_F(TimerTest, FirstStartReportsTheLoadingTimeAndStartsASpan) {
    for (const bool looping : {true, false}) {
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        // Each pass needs an empty store; otherwise the one-shot pass would load the record saved
        // by the looping pass and no longer be a first start.
        engine::MemoryPreferences fresh;
        LoadSaveTools::SetStore(&fresh);
        Timer* timer = MakeTimer(1, looping);
        std::vector<int> calls;
        // The listener must be in place before Initialize, because the finish is reported during
        // that call.
        timer->OnTimerFinished.AddListener([&calls](int spans) { calls.push_back(spans); });
        LoadProgress();
        clock.Advance(std::chrono::seconds(3));  // loading took a moment

        TimersController controller;
        controller.Initialize();

        EXPECT_EQ(calls, std::vector<int>{1}) << (looping ? "looping" : "one-shot");
        // With nothing stored, the load put the expiry at its own moment, 3 seconds ago by now.
        // The new span is counted from the start and not from that expiry, so 300 seconds are left
        // and not 297.
        EXPECT_NEAR(SecondsLeft(timer), 300.0, 0.01);
        EXPECT_EQ(timer->State(), looping ? TIMER_STATE::RUNNING : TIMER_STATE::IDLE);
        EXPECT_EQ(timer->IsVisible(), looping);
        EXPECT_EQ(fresh.GetInt("Timer_state001", 0), looping ? 2 : 1) << "the new span is stored";
        EXPECT_EQ(fresh.GetString("Timer_Expiration_001"), std::to_string(timer->ExpirationTime().ToBinary()));
        EXPECT_GE(fresh.FlushCount(), 1);
    }
}

TEST_F(TimerTest, AnExpiredTimerCountsEveryWholeSpan) {
    struct Case {
        bool looping;
        double expiredAgo;
        int spans;
        TIMER_STATE after;
        double leftAfter;  // looping only
    };
    // The number of spans is the whole spans since the expiry plus one. For 1000 seconds and a
    // span of 300 that is 3 + 1 = 4, and the expiry moves on by 1200 seconds, which leaves 200. An
    // expiry of exactly now already counts as one. At 299.5 seconds the sum would leave 0.5, but 1
    // second is expected.
    for (const Case c : {Case{true, 1000.0, 4, TIMER_STATE::RUNNING, 200.0}, Case{true, 0.0, 1, TIMER_STATE::RUNNING, 300.0},
                         Case{true, 299.5, 1, TIMER_STATE::RUNNING, 1.0}, Case{false, 1000.0, 4, TIMER_STATE::IDLE, 0.0}}) {
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        LoadSaveTools::SetStore(&store);
        Timer* timer = MakeTimer(2, c.looping);
        // The store is shared by the cases, so each one overwrites the record of timer 2 before
        // loading it.
        StoreExpiry(2, -c.expiredAgo, true);
        LoadProgress();
        std::vector<int> calls;
        timer->OnTimerFinished.AddListener([&](int spans) {
            // The record is saved before the listeners hear of it.
            EXPECT_EQ(store.GetString("Timer_Expiration_002"), std::to_string(timer->ExpirationTime().ToBinary()));
            calls.push_back(spans);
        });
        timer->StartCounter(true);
        const std::string label = (c.looping ? "looping, " : "one-shot, ") + std::to_string(c.expiredAgo);
        // All spans arrive in one call carrying their number, not in one call for each span.
        EXPECT_EQ(calls, std::vector<int>{c.spans}) << label;
        EXPECT_EQ(timer->State(), c.after) << label;
        if (c.looping) {
            EXPECT_NEAR(SecondsLeft(timer), c.leftAfter, 0.01) << label;
            EXPECT_TRUE(timer->IsVisible()) << label;
        } else {
            EXPECT_FALSE(timer->IsVisible()) << label;
            EXPECT_EQ(store.GetInt("Timer_state002", 0), 1) << label;
        }
    }
}

TEST_F(TimerTest, StartingARunningTimerOnlyShowsItAndStopHidesAndStores) {
    Timer* timer = MakeTimer(3, false);
    StoreExpiry(3, 120.0, true);
    LoadProgress();
    // Kept to show that neither start below moves the expiry of a timer that is already running.
    const DateTime expiry = timer->ExpirationTime();
    int calls = 0;
    timer->OnTimerFinished.AddListener([&calls](int) { ++calls; });

    timer->StartCounter(false);
    timer->StartCounter(true);
    EXPECT_EQ(timer->ExpirationTime(), expiry);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer->IsVisible());
    EXPECT_TRUE(timer->TimerText->gameObject().activeSelf());
    EXPECT_EQ(timer->TimerText->text, "2:00");

    timer->StopCounter();
    EXPECT_EQ(timer->State(), TIMER_STATE::IDLE);
    EXPECT_FALSE(timer->TimerText->gameObject().activeSelf());
    EXPECT_EQ(store.GetInt("Timer_state003", 0), 1);
}

TEST_F(TimerTest, TheFrameRefreshCountsDownAndReportsTheEnd) {
    Timer* timer = MakeTimer(4, true, 60);
    LoadProgress();
    std::vector<int> calls;
    timer->OnTimerFinished.AddListener([&calls](int spans) { calls.push_back(spans); });
    // Switched off before Initialize, so the test makes the start itself with the call below.
    timer->Active = false;
    timer->Initialize();
    // This start must not report a finish: the list of calls is still empty after the first
    // frames.
    timer->StartCounter(false);
    EXPECT_EQ(timer->TimerText->text, "1:00");

    clock.Advance(std::chrono::seconds(30));
    engine.RunFrames(2);  // the first refresh comes at once
    EXPECT_EQ(timer->TimerText->text, "0:30");
    EXPECT_TRUE(calls.empty());

    clock.Advance(std::chrono::seconds(95));  // 65 s past the expiry: two spans
    // Enough frames are run for a later refresh to come round. The clock is 125 seconds past the
    // start and 65 past the expiry, so 65 / 60 gives 1 whole span plus one, and 2 * 60 - 65 = 55
    // seconds are left.
    engine.RunFrames(40);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_NEAR(SecondsLeft(timer), 55.0, 0.01);
}

TEST_F(TimerTest, AZeroOrNegativeSpanCountsAsOneSecond) {
    for (const int span : {0, -5}) {
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        LoadSaveTools::SetStore(&store);
        Timer* timer = MakeTimer(1, true, span);
        StoreExpiry(1, -10.0, true);
        LoadProgress();
        std::vector<int> calls;
        timer->OnTimerFinished.AddListener([&calls](int spans) { calls.push_back(spans); });
        timer->StartCounter(true);
        // With a span of 1 second, 10 seconds past the expiry makes 10 + 1 = 11 spans, and the new
        // expiry lies 11 - 10 = 1 second ahead. Using the span of 0 as it stands would divide by
        // zero.
        EXPECT_EQ(calls, std::vector<int>{11}) << span;
        EXPECT_NEAR(SecondsLeft(timer), 1.0, 0.01) << span;
    }
}

TEST_F(TimerTest, AnExpiryStoredFarAheadIsHeldToOneSpan) {
    Timer* timer = MakeTimer(1, true);
    StoreExpiry(1, 86400.0, true);  // written by a clock a day ahead
    LoadProgress();
    timer->Initialize();
    EXPECT_NEAR(SecondsLeft(timer), 300.0, 0.01);
}

TEST(TimerText, RemainingTimeReadsTheCeilingOfItsSeconds) {
    struct Case {
        double seconds;
        bool neverSeconds;
        const char* text;
    };
    // Below an hour the text is minutes and seconds, from an hour up hours and minutes, each
    // rounded up: 3930 seconds are 65.5 minutes and read 1:06. Rounding comes before the choice of
    // form, so 3599.5 becomes 3600 and reads as one hour. With neverSeconds the hours form is used
    // throughout and padded, so 299.6 reads 00:05. Whole days are dropped, and a negative time
    // gives an empty text.
    for (const Case c : {Case{299.6, false, "5:00"}, Case{239.4, false, "4:00"}, Case{10.2, false, "0:11"},
                         Case{0.0, false, "0:00"}, Case{3930.0, false, "1:06"}, Case{3930.0, true, "01:06"},
                         Case{3900.0, false, "1:05"}, Case{3599.5, false, "1:00"}, Case{299.6, true, "00:05"},
                         Case{2 * 86400.0 + 3 * 3600.0 + 30.0, false, "3:01"}, Case{-0.5, false, ""}}) {
        EXPECT_EQ(Timer::RemainingText(c.seconds, c.neverSeconds), c.text) << c.seconds << " " << c.neverSeconds;
    }
}

}  // namespace
