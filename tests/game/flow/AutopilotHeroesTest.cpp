// The autopilot looks after the first hero in the main menu as a simple player would, by
// the windows' buttons: a stat raise it can pay for, a found weapon of a higher class, and
// an ability upgrade whose price is held; then it plays on.

#include <gtest/gtest.h>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

using testsupport::HeadlessGame;

constexpr int Gold = 1;
constexpr int HeatherHoney = 10;
constexpr int MoorSword = 2;

class AutopilotHeroesTest : public testsupport::WholeGameTest {};

TEST_F(AutopilotHeroesTest, InTheMenuItRaisesAStatWearsTheBetterSwordAndUpgradesTheAbility) {
    {
        HeadlessGame first(store);  // the first run enters the first location at once
        first.Start();
        ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
    }
    store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("EquippedWeapon", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("WeaponsLevels", MoorSword), 1);
    store.SetInt(LoadSaveTools::ElementKey("ArtefactLevels", 1), 1);
    store.SetInt(LoadSaveTools::ElementKey("AbilityLevels", 1), 1);
    // Enough for one point of constitution (10) and the ability's first upgrade (40 and 1).
    store.SetInt(LoadSaveTools::ElementKey("Currencies", Gold), 50);
    store.SetInt(LoadSaveTools::ElementKey("ResourceValuables", HeatherHoney), 1);

    HeadlessGame game(store, 3);
    Autopilot pilot(game.runner(), 1);
    pilot.trainParty = false;  // the party's training would spend the gold first
    game.Start();
    ASSERT_TRUE(pilot.Run(60 * 120)) << "the errand never holds up the play";
    EXPECT_EQ(pilot.locationsWon(), 1);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("PlayersCONSTITUTION", 1)), 2) << "one point, for 10 gold";
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("EquippedWeapon", 1)), MoorSword) << "the higher class";
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("AbilityLevels", 1)), 2);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("ResourceValuables", HeatherHoney)), 0);
}

}  // namespace
