/*
 * Plays a fresh game up to its opening encounter and through it by tapping the full-screen dialog
 * button, one tap for each line of the encounter's dialog set. Each line's text is collected
 * before its tap and checked after the last one. A listener on the wave event, registered before
 * the dialog begins, counts how often the wave is started once the fight state returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "support/StaticsReset.h"

namespace {

class FirstEncounterTest : public testsupport::WholeGameTest {};

// The whole game, headless: the first story location walks into its opening encounter, the
// player taps through the ferrywoman's dialog, and the first wave follows.
TEST_F(FirstEncounterTest, TheFirstLocationPassesItsOpeningEncounterByTaps) {
    testsupport::HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::ENCOUNTER, 1800));
    const Location_BM* location = Globals_BM::ActualLocation();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->Index, 1);
    ASSERT_NE(Globals_BM::actualEncounter, nullptr);
    EXPECT_EQ(Globals_BM::actualEncounter, location->EncounterStartGame);
    const std::size_t lines = Globals_BM::actualEncounter->DialogSet.size();
    ASSERT_GE(lines, 2u);

    GameAssets& assets = GameAssets::Create();
    int waves = 0;
    auto onWave = std::make_shared<GameEvent::ListenerType>();
    onWave->AddListener([&waves] { ++waves; });
    assets.spawnEnemiesStart->RegisterListener(onWave.get());

    // Seam: the party reports its arrival once it walks; here the test reports it.
    assets.allPlayersFinishedMoving->Raise();
    Dialog_BM* dialog = Globals_BM::dialogScript;
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> shown;
    for (std::size_t line = 0; line < lines; ++line) {
        // The button takes no taps until the line is ready, so frames are run until it does, at
        // most 300 for each line.
        for (int i = 0; i < 300 && !dialog->AllScreenButton->interactable; ++i) game.RunFrames(1);
        ASSERT_TRUE(dialog->AllScreenButton->interactable) << "line " << line;
        shown.push_back(dialog->ShownText());
        EXPECT_EQ(Globals::ActualGameState, GAME_STATE::ENCOUNTER);
        ASSERT_TRUE(game.runner().Tap(*dialog->AllScreenButton)) << "line " << line;
    }
    for (const std::string& text : shown) {
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("[NPC]"), std::string::npos) << text;
        // Looks for the marker only at the very start of the text, while the check above rejects
        // its tag anywhere in it.
        EXPECT_NE(text.rfind("[PL", 0), 0u) << text;
    }
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
    // The extra frames leave room for a wave start that comes late, or for a second one, which
    // would make the count wrong.
    game.RunFrames(30);
    EXPECT_EQ(waves, 1);
    EXPECT_FALSE(dialog->IsShowing());
    assets.spawnEnemiesStart->UnregisterListener(onWave.get());
}

}  // namespace
