#pragma once
// The clock the unit's actions run on: the in-game clock, or the frame clock before the game
// has one (a unit built on its own in a tool or a test).

#include <functional>
#include <utility>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Clock.h"

inline const engine::Clock& ActionClock() {
    if (Globals::InGameTime) return *Globals::InGameTime;
    return engine::FrameClock::Instance();
}

// An action's end: its callback runs once and is gone before it runs (it may start the
// action again with a new one).
inline void CallOnce(std::function<void()>& callback) {
    if (auto call = std::move(callback)) {
        callback = nullptr;
        call();
    }
}
