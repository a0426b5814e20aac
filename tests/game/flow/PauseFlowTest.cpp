// The whole game, headless: in the first location the in-level menu comes out, a loss of
// focus pauses the party and the clock, and continuing resumes them.

#include <gtest/gtest.h>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/ui/Button.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/UI/TapManager_BM.h"
#include "engine/core/AppNotices.h"
#include "scenes/GameAssets.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "support/StaticsReset.h"

namespace {

using testsupport::HeadlessGame;

// The fixture adds only a name to WholeGameTest. Its test needs real play first, so it taps
// through an opening encounter if there is one, then loses focus and continues through the
// in-level menu.
class PauseFlowTest : public testsupport::WholeGameTest {};

TEST_F(PauseFlowTest, ALossOfFocusInPlayPausesThePartyAndTheClockUntilContinued) {
    HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
    InGameMenu_BM* menu = InGameMenu_BM::instance;
    ASSERT_NE(menu, nullptr);
    GameAssets& a = GameAssets::Create();
    // The encounter is optional: if none comes within 300 frames, the whole block is skipped and
    // play simply goes on.
    if (game.RunUntilState(GAME_STATE::ENCOUNTER, 300) && Globals_BM::actualEncounter) {
        // The opening encounter: the party's arrival is reported here, and its lines tapped on.
        a.allPlayersFinishedMoving->Raise();
        Dialog_BM* dialog = Globals_BM::dialogScript;
        ASSERT_NE(dialog, nullptr);
        for (std::size_t line = 0; line < Globals_BM::actualEncounter->DialogSet.size(); ++line) {
            // The button takes taps only once its line is ready, so each line is waited for, with
            // a limit in case it never is.
            for (int i = 0; i < 300 && !dialog->AllScreenButton->interactable; ++i) game.RunFrames(1);
            ASSERT_EQ(Globals::ActualGameState, GAME_STATE::ENCOUNTER);
            // Focus is lost at each line while the state is known to be ENCOUNTER, so a pause
            // opened at any of them is caught before the tap moves on.
            engine::AppNotices::Focus().Notify(false);
            ASSERT_FALSE(menu->PauseOpen()) << "no pause during an encounter";
            ASSERT_TRUE(game.runner().Tap(*dialog->AllScreenButton));
        }
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
    }
    // The pause button comes out some time after play begins. The 30 frames after it let the menu
    // settle before the tap manager is checked.
    for (int i = 0; i < 1200 && !menu->PauseButtonShown; ++i) game.RunFrames(1);
    ASSERT_TRUE(menu->PauseButtonShown) << "the level shows its menu";
    game.RunFrames(30);
    EXPECT_TRUE(menu->TapManager->Armed());
    ASSERT_EQ(Globals::ActualGameState, GAME_STATE::GAME_ON);

    // The state, the clock and the party are checked with no frame in between, so the pause must
    // take hold inside this call. Only the window gets 60 frames to appear.
    engine::AppNotices::Focus().Notify(false);
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::GAME_PAUSED);
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 0.0f);
    ASSERT_FALSE(a.activePlayers->Collection.empty());
    EXPECT_TRUE(a.activePlayers->Collection[0]->Paused()) << "the pause channel reaches the party";
    game.RunFrames(60);
    EXPECT_TRUE(menu->PauseGameDialog->MenuWindow->IsShown());

    // Hiding the dialog is how the player continues. Time must return to a coefficient of 1, not
    // merely leave 0, and taps must be armed again for a next pause.
    menu->HidePauseGameDialog();
    game.RunFrames(60);
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::GAME_ON);
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 1.0f);
    EXPECT_FALSE(a.activePlayers->Collection[0]->Paused());
    EXPECT_TRUE(menu->TapManager->Armed());
}

}  // namespace
