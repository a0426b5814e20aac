#pragma once
// The stored state of one persistent timer: its expiry date and whether it runs, under two
// keys numbered by the timer's Index.

#include <string>

#include "Scripts/Tools/DateTime.h"

enum class TIMER_STATE { IDLE = 0, RUNNING = 1 };

class TimerPrefs {
public:
    int Index = 0;  // the timer's Index
    DateTime ExpirationTime{};
    TIMER_STATE State = TIMER_STATE::IDLE;

    explicit TimerPrefs(int index) : Index(index) {}

    std::string PrefsKeyExpireTime() const;  // "Timer_Expiration_" + Index in three digits
    std::string PrefsKeyState() const;       // "Timer_state" + Index in three digits

    // Reads the expiry (absent or empty: now) and the state (2 running, anything else idle).
    void LoadFromPrefs();
    // Writes the expiry, then the state (2 running, 1 idle); never flushes.
    void SaveToPrefs() const;
};
