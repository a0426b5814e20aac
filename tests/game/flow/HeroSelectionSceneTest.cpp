// The retired party-selection screen is reached only by its test scene: loaded over a stored
// progress, it lists the unlocked heroes outside the party, selects the first and names it.

#include <gtest/gtest.h>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/UI/HeroSelection/xSelectPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/TestScenes.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

class HeroSelectionSceneTest : public testsupport::WholeGameTest {};

// Stores a progress, starts the whole game to its main menu, then loads the test scene on top and
// reads what the screen chose.
TEST_F(HeroSelectionSceneTest, TheTestSceneOpensTheScreenOverTheUnlockedHeroesOutsideTheParty) {
    // These three values take the start past the intro, the first-start step and the tutorial,
    // straight to the main menu.
    store.SetInt("IntroShown", 1);
    store.SetInt("FirstGameStart", 0);
    store.SetInt("TutorialEnabled", 0);
    store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 3);
    // A stored level of 1 unlocks a hero. Hero 4 gets no entry and so stays locked.
    for (int hero : {1, 2, 3}) store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", hero), 1);
    // Only hero 1 is in the party, which leaves heroes 2 and 3 to be listed.
    store.SetInt(LoadSaveTools::ElementKey("SelectedPlayers", 1), 1);
    testsupport::HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 1500));
    EXPECT_EQ(game.engine().scenes().GetSceneByBuildIndex(SceneIndex::HeroSelectionTest), nullptr)
        << "the game never opens it";

    game.engine().scenes().LoadScene(SceneIndex::HeroSelectionTest);
    game.RunFrames(90);
    engine::Scene* scene = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::HeroSelectionTest);
    ASSERT_NE(scene, nullptr);
    auto* screen = scene->Find("SelectPlayer")->GetComponent<xSelectPlayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->MenuWindow->IsShown());
    ASSERT_EQ(screen->PlayersIconList.size(), 4u);
    const bool shown[] = {false, true, true, false};  // hero 1 in the party, hero 4 locked
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(screen->PlayersIconList[i]->IsShown(), shown[i]) << "hero " << i + 1;
    // Position 1 is hero 2, the first icon shown, not the first in the list.
    EXPECT_EQ(screen->SelectedPlayerIcon, screen->PlayersIconList[1]);
    EXPECT_TRUE(screen->Highlighter->activeSelf());
    EXPECT_EQ(screen->TitleText->text, PlayersManager_BM::GetPlayerName(2));
    // Guards the comparison above, which would also hold if both names were empty.
    EXPECT_FALSE(screen->TitleText->text.empty());
}

}  // namespace
