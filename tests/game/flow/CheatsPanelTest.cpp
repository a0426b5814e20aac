// The cheat panel in the running game: its opening button cannot be tapped until the tuning
// file allows cheats; once allowed, only six quick taps open the panel.

#include <gtest/gtest.h>

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/CHEATS.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

class CheatsPanelTest : public testsupport::WholeGameTest {
protected:
    CHEATS* Panel(testsupport::HeadlessGame& game) {
        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        engine::GameObject* object = main ? main->Find("CheatsPanel") : nullptr;
        return object ? object->GetComponent<CHEATS>() : nullptr;
    }
    int Taps(testsupport::HeadlessGame& game, CHEATS& cheats, int n) {
        int landed = 0;
        for (int i = 0; i < n; ++i) {
            landed += game.runner().Tap(*cheats.CheatsButton);
            game.RunFrames(3);
        }
        return landed;
    }
};

TEST_F(CheatsPanelTest, TheButtonStaysOutOfReachUntilAllowedThenSixQuickTapsOpenThePanel) {
    testsupport::HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 1500));
    CHEATS* cheats = Panel(game);
    ASSERT_NE(cheats, nullptr);
    EXPECT_EQ(Taps(game, *cheats, 8), 0) << "no tuning file allowed cheats";
    EXPECT_FALSE(cheats->IsShown());

    // A file that does not allow them keeps the button away even after its hook runs.
    Globals::CheatsAllowedOnServer = false;
    cheats->ServerParametersLoaded();
    EXPECT_EQ(Taps(game, *cheats, 6), 0);

    Globals::CheatsAllowedOnServer = true;
    cheats->ServerParametersLoaded();
    EXPECT_EQ(Taps(game, *cheats, 5), 5);
    EXPECT_FALSE(cheats->IsShown()) << "five taps are not enough";
    game.RunFrames(150);  // the two-second window closes and the count starts over
    EXPECT_EQ(Taps(game, *cheats, 5), 5);
    EXPECT_FALSE(cheats->IsShown());
    EXPECT_EQ(Taps(game, *cheats, 1), 1);
    EXPECT_TRUE(cheats->IsShown()) << "the sixth tap within the window";
}

}  // namespace
