// The autopilot at the factories over a whole headless game: the first factory opens with
// its location, the autopilot makes something in it, and a later run on the same store, with
// the device's clock back at an earlier instant, neither loses nor repeats what was made.

#include <gtest/gtest.h>

#include <chrono>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/TimeBoostersDetail.h"
#include "engine/ui/Button.h"
#include "engine/core/FrameWallClock.h"
#include "engine/platform/Preferences.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "tools/Autopilot.h"

namespace {

class AutopilotFactoriesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override {
        engine::WallClock::SetCurrent(nullptr);
        testsupport::ResetAllStatics();
    }
    int Stored(const char* array, int element) {
        return store.GetInt(LoadSaveTools::ElementKey(array, element), 0);
    }
    int Sum(const char* array, int elements) {
        int sum = 0;
        for (int i = 1; i <= elements; ++i) sum += Stored(array, i);
        return sum;
    }
    static constexpr engine::WallClock::TimePoint kStart{std::chrono::seconds(1773480413)};
    engine::MemoryPreferences store;
};

TEST_F(AutopilotFactoriesTest, FourLocationsOpenTheFirstFactoryAndWhatItMakesSurvivesARunWithTheClockBack) {
    {
        testsupport::HeadlessGame game(store, 3);
        engine::FrameWallClock clock(game.engine(), kStart);
        engine::WallClock::SetCurrent(&clock);
        Autopilot pilot(game.runner(), 4);
        game.Start();
        ASSERT_TRUE(pilot.Run(60 * 60 * 10));
        EXPECT_EQ(pilot.locationsWon(), 4);
        engine::WallClock::SetCurrent(nullptr);
    }
    EXPECT_EQ(store.GetInt("FactoriesLevels_001", 0), 1);
    EXPECT_EQ(store.GetInt("FactoriesLevels_002", 0), 0);
    const int potions = Sum("PotionValuables", 4);
    const int weaponLevel = Stored("WeaponsLevels", 1);
    EXPECT_GT(potions, 0) << "a potion was brewed, finished and claimed";
    EXPECT_GE(weaponLevel, 2) << "the first hero's weapon went up a level";
    const int queued = store.GetInt("ItemsInProduction_1_Items_LENGTH", -1);
    const int stored = store.GetInt("ItemsFinished_1_Items_LENGTH", -1);

    // The device's clock starts the next run where the first one started: behind every
    // finish time the first run stored.
    testsupport::HeadlessGame again(store, 4);
    engine::FrameWallClock clock(again.engine(), kStart);
    engine::WallClock::SetCurrent(&clock);
    again.Start();
    ASSERT_TRUE(again.RunUntilState(GAME_STATE::MAIN_MENU, 3000));
    EXPECT_EQ(Sum("PotionValuables", 4), potions);
    EXPECT_EQ(Stored("WeaponsLevels", 1), weaponLevel);
    EXPECT_EQ(store.GetInt("ItemsInProduction_1_Items_LENGTH", -1), queued) << "nothing finished early";
    EXPECT_EQ(store.GetInt("ItemsFinished_1_Items_LENGTH", -1), stored);
    engine::WallClock::SetCurrent(nullptr);
}

// The autopilot spends the chrono crystals as a player does: a crystal's tap opens the
// confirmation window, and only the window's yes spends one.
TEST_F(AutopilotFactoriesTest, TheCrystalsAreSpentThroughTheConfirmationWindowsYes) {
    testsupport::HeadlessGame game(store, 3);
    engine::FrameWallClock clock(game.engine(), kStart);
    engine::WallClock::SetCurrent(&clock);
    Autopilot pilot(game.runner(), 4);
    game.Start();
    int opened = 0, yes = 0, spent = 0, spentWithoutYes = 0;
    int held = -1;
    TimeBoostersDetail* confirm = nullptr;
    for (long long frame = 0; frame < 60LL * 60 * 10 && !pilot.Finished(); ++frame) {
        game.runner().Step();
        const int yesBefore = yes;
        pilot.Tick();
        if (!confirm && FactoriesManager_BM::instance && FactoriesManager_BM::instance->TimeBoosters &&
            (confirm = FactoriesManager_BM::instance->TimeBoosters->TimeBoostersDetail)) {
            confirm->MenuWindow->RunBeforeShow.AddListener([&] { ++opened; });
            confirm->YesButton->onClick.push_back([&] { ++yes; });
        }
        const int now = Globals::GameStats ? Globals::GameStats->FactoryBoostersActive : -1;
        if (held >= 0 && now >= 0 && now < held) {
            spent += held - now;
            if (yes == yesBefore) ++spentWithoutYes;
        }
        held = now;
    }
    EXPECT_EQ(pilot.locationsWon(), 4);
    EXPECT_GT(spent, 0) << "the autopilot spent crystals on what was in production";
    EXPECT_EQ(spentWithoutYes, 0) << "every crystal went through the window's yes";
    EXPECT_EQ(yes, spent);
    EXPECT_GE(opened, yes);
}

}  // namespace
