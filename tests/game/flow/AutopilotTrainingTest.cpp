// The autopilot trains the party in the hero windows before it plays: the least trained hero
// first, its weaker stat each time, three points at most, while the gold pays.

#include <gtest/gtest.h>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

using testsupport::HeadlessGame;

constexpr int Gold = 1;

class AutopilotTrainingTest : public testsupport::WholeGameTest {
protected:
    int Stat(const char* key, int hero) { return store.GetInt(LoadSaveTools::ElementKey(key, hero), 1); }
};

TEST_F(AutopilotTrainingTest, TheLeastTrainedHeroIsTrainedFirstInItsWeakerStatWhileTheGoldPays) {
    {
        HeadlessGame first(store);  // the first run enters the first location at once
        first.Start();
        ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
    }
    // The second hero has joined with its starting stats; the first has trained before.
    store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 2);
    store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 2), 1);
    store.SetInt(LoadSaveTools::ElementKey("PlayersCONSTITUTION", 1), 5);
    store.SetInt(LoadSaveTools::ElementKey("PlayersSTRENGTH", 1), 5);
    // The second hero's three points cost 10, 10 and 12; the first hero's next point costs 20.
    store.SetInt(LoadSaveTools::ElementKey("Currencies", Gold), 40);

    HeadlessGame game(store, 3);
    Autopilot pilot(game.runner(), 1);
    game.Start();
    ASSERT_TRUE(pilot.Run(60 * 180)) << "the training never holds up the play";
    EXPECT_EQ(pilot.locationsStarted(), 1);
    // Constitution first (both at 1), then strength (now the weaker), then constitution again.
    EXPECT_EQ(Stat("PlayersCONSTITUTION", 2), 3);
    EXPECT_EQ(Stat("PlayersSTRENGTH", 2), 2);
    EXPECT_EQ(Stat("PlayersCONSTITUTION", 1), 5) << "8 gold left does not pay the first hero's 20";
    EXPECT_EQ(Stat("PlayersSTRENGTH", 1), 5);
}

TEST_F(AutopilotTrainingTest, SwitchedOffItLeavesTheStatsToTheFirstHerosErrand) {
    {
        HeadlessGame first(store);
        first.Start();
        ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
    }
    store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 2);
    store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 2), 1);
    store.SetInt(LoadSaveTools::ElementKey("Currencies", Gold), 40);
    HeadlessGame game(store, 3);
    Autopilot pilot(game.runner(), 1);
    pilot.trainParty = false;
    game.Start();
    ASSERT_TRUE(pilot.Run(60 * 180));
    EXPECT_EQ(Stat("PlayersCONSTITUTION", 2), 1);
    EXPECT_EQ(Stat("PlayersSTRENGTH", 2), 1);
}

}  // namespace
