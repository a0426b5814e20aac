#pragma once
// The clock the unit's actions run on: the in-game clock, or the frame clock before the game
// has one (a unit built on its own in a tool or a test).

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Clock.h"

inline const engine::Clock& ActionClock() {
    if (Globals::InGameTime) return *Globals::InGameTime;
    return engine::FrameClock::Instance();
}
