/*
 * Drives a countdown from a stored expiry date compared with the wall clock. Initialize corrects
 * the expiry and starts active timers, Update then refreshes the text or calls Evaluate once the
 * expiry is reached, and Evaluate moves or ends the countdown, saves it and notifies. State and
 * expiry are reached through Record, while visibility and the refresh clock belong to the
 * component.
 */
#include "Scripts/Timers/Timer.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

TimerPrefs& Timer::Record() {
    auto& records = Globals::GameStatsOrCreate().TimersPrefs;
    // An Index below 1 is treated as 1, which keeps the unsigned subtraction from wrapping to a
    // huge slot.
    const std::size_t slot = static_cast<std::size_t>(Index < 1 ? 1 : Index) - 1;
    if (records.size() <= slot) records.resize(slot + 1);
    // Growing the list leaves empty slots for other timers; each is filled from its stored values
    // when its own timer first asks.
    if (!records[slot]) {
        records[slot] = std::make_unique<TimerPrefs>(static_cast<int>(slot) + 1);
        records[slot]->LoadFromPrefs();
    }
    return *records[slot];
}

int Timer::Span() const {
    if (TimeSpanSeconds > 0) return TimeSpanSeconds;
    return 1;
}

void Timer::Save() { Globals::GameStatsOrCreate().SaveTimersPrefsEntry(Record().Index, true); }

TIMER_STATE Timer::State() { return Record().State; }
DateTime Timer::ExpirationTime() { return Record().ExpirationTime; }

bool Timer::Finished() { return DateTime::Now().SecondsSince(Record().ExpirationTime) >= 0.0; }

void Timer::Initialize() {
    if (TimeSpanSeconds <= 0)
        engine::Log::Warning("Timer " + std::to_string(Index) + ": a span of " + std::to_string(TimeSpanSeconds) +
                             " s counts as 1 s");
    // A clock that was ahead when the expiry was stored must not hold the timer back more
    // than one span.
    TimerPrefs& record = Record();
    const DateTime latest = DateTime::Now().AddSeconds(Span());
    // With a span of 300 s, an expiry 1000 s ahead is pulled back to 300 s from now; an earlier
    // one is kept.
    if (record.ExpirationTime.SecondsSince(latest) > 0.0) record.ExpirationTime = latest;
    HideCounter(true);
    if (Active) StartCounter(true);
}

void Timer::StartCounter(bool withEvaluation) {
    const bool wasIdle = State() == TIMER_STATE::IDLE;
    // Set before the evaluation, because Evaluate does nothing but hide a timer that is not
    // running.
    if (wasIdle) Record().State = TIMER_STATE::RUNNING;
    if (withEvaluation && Finished()) Evaluate();
    // The state on entry decides, so starting a timer that already runs keeps its expiry.
    if (wasIdle) {
        Record().ExpirationTime = DateTime::Now().AddSeconds(Span());
        Save();
    }
    // Read again, since the evaluation may have ended a one-shot timer.
    if (State() == TIMER_STATE::RUNNING) {
        SetVisibility(true);
        DisplayValues();
        // A full interval makes the next Update refresh at once.
        t = RefreshDisplayInterval;
        SetEnabled(true);
    }
}

void Timer::StopCounter() {
    Record().State = TIMER_STATE::IDLE;
    Save();
    HideCounter(false);
}

void Timer::HideCounter(bool forced) {
    if (!forced && !isVisible) return;
    SetVisibility(false);
    SetEnabled(false);
}

void Timer::Evaluate() {
    if (State() != TIMER_STATE::RUNNING) {
        HideCounter(false);
        return;
    }
    const double since = DateTime::Now().SecondsSince(Record().ExpirationTime);
    // An expiry of exactly now already counts as one passed span.
    if (since < 0.0) return;
    const long long elapsed = static_cast<long long>(since);  // whole seconds, toward zero
    const long long span = Span();
    // With a span of 300 s and an expiry 650 s ago, 650 / 300 + 1 gives 3 spans. A looping timer
    // is then 50 s into its next span, so its new expiry is 250 s from now and the rhythm is kept.
    const int spansPassed = static_cast<int>(elapsed / span + 1);
    if (Looping) {
        Record().ExpirationTime = DateTime::Now().AddSeconds(static_cast<double>(span - elapsed % span));
    } else {
        HideCounter(false);
        Record().State = TIMER_STATE::IDLE;
    }
    // Saved before the listeners run, so one that reads this timer finds its new state and expiry.
    Save();
    OnTimerFinished.Invoke(spansPassed);
}

void Timer::SetVisibility(bool visible) {
    isVisible = visible;
    if (TimerText) TimerText->gameObject().SetActive(visible);
    if (TimerTextCaption) TimerTextCaption->gameObject().SetActive(visible);
}

std::string Timer::RemainingText(double remainingSeconds, bool neverSeconds) {
    // Written as a negation so that NaN also gives an empty text.
    if (!(remainingSeconds >= 0.0)) return "";
    // Rounding up keeps the text from reaching zero early: 59.2 s shows as "1:00".
    const long long seconds = static_cast<long long>(std::ceil(remainingSeconds));
    char buffer[32];
    if (neverSeconds || seconds >= 3600) {
        // 3601 s becomes 61 minutes and shows as "1:01"; 25 hours wrap to "1:00".
        const long long minutes = (seconds + 59) / 60;
        const long long hours = (minutes / 60) % 24;
        std::snprintf(buffer, sizeof buffer, neverSeconds ? "%02lld:%02lld" : "%lld:%02lld", hours, minutes % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return buffer;
}

void Timer::DisplayValues() {
    const double remaining = Record().ExpirationTime.SecondsSince(DateTime::Now());
    if (remaining < 0.0) {
        if (TimerText) TimerText->text.clear();
        return;
    }
    if (isVisible && TimerText) TimerText->text = RemainingText(remaining, NeverDisplaySeconds);
}

void Timer::Update() {
    // Frame time only paces the refresh; the wall clock decides when the timer has finished.
    t += engine::FrameClock::Instance().DeltaTime();
    if (t < RefreshDisplayInterval) return;
    t = 0.0f;
    if (Finished())
        Evaluate();
    else
        DisplayValues();
}
