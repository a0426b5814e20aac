#pragma once
// A persistent countdown on the wall clock: its expiry and state live in the progress record
// (the element `Index` - 1 of GameStats.TimersPrefs), so it goes on while the game is closed.
// When a span has passed it tells its listeners how many whole spans passed, then starts the
// next span (looping) or stops (one-shot). While shown it writes the remaining time.

#include <string>

#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/Timers/TimerPrefs.h"
#include "Scripts/Tools/DateTime.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class Timer : public engine::Component {
public:
    engine::Text* TimerText = nullptr;         // the remaining time; optional
    engine::Text* TimerTextCaption = nullptr;  // shown and hidden with the time; optional
    IntResponseList OnTimerFinished;           // called with the number of spans passed
    int Index = 1;                             // 1-based record slot; unique per timer
    int TimeSpanSeconds = 300;                 // one span; 0 or less counts as 1 s
    bool Active = true;                        // started when the game initialises
    bool Looping = false;
    bool NeverDisplaySeconds = false;          // hours and minutes only
    float RefreshDisplayInterval = 0.5f;       // frame seconds between two refreshes
    float t = 0.0f;                            // frame time since the last refresh

    Timer() { SetEnabled(false); }  // refreshes only while shown
    Timer(const Timer& other) = default;

    bool IsVisible() const { return isVisible; }
    TIMER_STATE State();
    DateTime ExpirationTime();
    bool Running() { return State() == TIMER_STATE::RUNNING; }

    // Hides the texts, stops the refresh, and starts an active timer (with evaluation).
    void Initialize();
    // Starts a span when idle (expiry = now + span, saved with flush); evaluates first when
    // asked and the timer has finished; a running timer is then shown and refreshed.
    void StartCounter(bool withEvaluation);
    void StopCounter();
    void HideCounter(bool forced);
    // Calls the listeners with the spans passed since the expiry, after the record is saved.
    void Evaluate();
    // The stored expiry is at or before now.
    bool Finished();
    void SetVisibility(bool visible);
    void DisplayValues();

    // The text of a remaining time, from the ceiling of its seconds: "m:ss" under an hour,
    // "h:mm" from an hour on (days are not shown), "hh:mm" with `neverSeconds`; minutes are
    // rounded up whenever seconds are not shown. Empty for a negative time.
    static std::string RemainingText(double remainingSeconds, bool neverSeconds);

    void Update() override;

private:
    // The timer's record, made when the progress record holds none for its Index yet.
    TimerPrefs& Record();
    int Span() const;
    void Save();
    bool isVisible = false;
};
