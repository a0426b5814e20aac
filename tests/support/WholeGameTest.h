#pragma once
// The fixture of the whole-game tests: clean statics, an in-memory store for the games the
// test starts on it, and a wall clock the test moves by hand.

#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "support/FakeWallClock.h"
#include "support/StaticsReset.h"

namespace testsupport {

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
    }
    void TearDown() override { ResetAllStatics(); }

    engine::MemoryPreferences store;
    FakeWallClock clock;
};

}  // namespace testsupport
