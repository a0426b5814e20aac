/*
 * Saves and restores one timer record under two keys built from its padded Index: Index 7 uses
 * "Timer_Expiration_007" and "Timer_state007".
 */
#include "Scripts/Timers/TimerPrefs.h"

#include "Scripts/Tools/LoadSaveTools.h"

namespace {
// The stored state is the state plus one, so an absent key (0) reads as idle.
constexpr int kStoredIdle = 1;
constexpr int kStoredRunning = 2;
}  // namespace

std::string TimerPrefs::PrefsKeyExpireTime() const { return "Timer_Expiration_" + LoadSaveTools::ZeroPadded(Index, 3); }
// This prefix has no trailing underscore, unlike the other; changing either would lose the values
// already stored.
std::string TimerPrefs::PrefsKeyState() const { return "Timer_state" + LoadSaveTools::ZeroPadded(Index, 3); }

void TimerPrefs::LoadFromPrefs() {
    // Defaulting to now means a timer without a stored expiry already counts as finished.
    ExpirationTime = LoadSaveTools::LoadDateTime(PrefsKeyExpireTime(), DateTime::Now());
    State = LoadSaveTools::LoadInt(PrefsKeyState(), 0) == kStoredRunning ? TIMER_STATE::RUNNING : TIMER_STATE::IDLE;
}

void TimerPrefs::SaveToPrefs() const {
    LoadSaveTools::SaveDateTime(ExpirationTime, PrefsKeyExpireTime());
    LoadSaveTools::SaveInt(PrefsKeyState(), State == TIMER_STATE::RUNNING ? kStoredRunning : kStoredIdle);
}
