// A person at the window (Xvfb in CI) and the airship in the main menu: a click on the
// airship opens its detail window, a click on the second level and the close button swap
// the airship, and the operator button stores the chosen operator. With BM_SHOTS_DIR set,
// the menu and both windows are saved there as pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MainMenuItemButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipDetail_BM.h"
#include "Scripts_BM/Airship/AirshipOperatorHandler.h"
#include "Scripts_BM/Airship/AirshipTools_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsList.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "WindowGameTest.h"

namespace {

class AirshipMenuInWindowTest : public testsupport::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        if (!Ready()) return;
        // A store past the airship's unlock: the first location played, the second hero and
        // two levels of the first airship unlocked, level 1 flying.
        {
            testsupport::HeadlessGame first(store);
            first.Start();
            ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
        }
        {
            testsupport::HeadlessGame setup(store, 2);
            setup.Start();
            ASSERT_TRUE(setup.RunUntilState(GAME_STATE::MAIN_MENU, 900));
            PlayersManager_BM::UnlockPlayer(2, PlayersManager_BM::instance->HeroInstances[1]);
            AirshipsManager_BM::UnlockAirship(1);
        }
        store.SetInt(LoadSaveTools::ElementKey("AirshipsLevels", 1), 2);
        StartGame(3);
    }
    void Shot(const char* name) {
        const char* dir = std::getenv("BM_SHOTS_DIR");
        if (!dir) return;
        backend->Render(game->engine().scenes());
        EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), std::string(dir) + "/" + name));
    }
    static AirshipVessel* Vessel() { return Globals_BM::actualAirship ? Globals_BM::actualAirship->ActualInstance() : nullptr; }
};

TEST_F(AirshipMenuInWindowTest, AClickOnTheAirshipOpensItsWindowWhereALevelIsChosenAndTheOperatorStored) {
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 1500));
    AirshipOperatorHandler* handler = AirshipOperatorHandler::instance;
    ASSERT_TRUE(FramesUntil(
        [&] { return Vessel() && Vessel()->AirshipTools->Canvas->enabled() && handler->OperatorMenuButton->Shown(); },
        900))
        << "the airship flies in and offers its button";
    AirshipVessel* first = Vessel();
    Frames(20);
    Shot("airship_menu.png");

    Click(*first->AirshipTools->DetailButton);
    AirshipDetail_BM* detail = AirshipDetail_BM::instance;
    ASSERT_TRUE(FramesUntil([&] { return detail->IsShown(); }, 120)) << "the click opens the detail window";
    Frames(30);
    Shot("airship_detail.png");

    ScrollViewSlot* second = nullptr;
    for (ScrollViewSlot* slot : detail->AirshipsScrollView->InventorySlots)
        if (slot->IsActive() && slot->IndexInSlot() == 2) second = slot;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->Button1, nullptr);
    Click(*second->Button1);
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("AirshipsLevelSelected", 1)), 2);

    // The list of airships, from the detail window.
    engine::Scene* main = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    engine::GameObject* listButton = main ? main->Find("AirshipsListButton") : nullptr;
    ASSERT_NE(listButton, nullptr);
    Click(*listButton->GetComponent<engine::Button>());
    MenuWindow* list = AirshipsList::instance->MenuWindow;
    ASSERT_TRUE(FramesUntil([&] { return list->IsShown(); }, 120));
    Frames(30);
    Shot("airships_list.png");
    Click(*list->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !list->IsShown(); }, 120));

    Click(*detail->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return Vessel() != first; }, 180)) << "closing on level 2 swaps the airship";
    EXPECT_EQ(Vessel()->Index, 2);
    EXPECT_FALSE(first->gameObject().activeInHierarchy());

    // The operator button: unlocked by the second level, it stores the choice.
    ASSERT_TRUE(FramesUntil([&] { return handler->OperatorMenuButton->Button->interactable; }, 120));
    const int operatorIndex = GameAssets::Create().players->HeroOperatingAirshipDef->Index;
    Click(*handler->OperatorMenuButton->Button);
    EXPECT_EQ(store.GetInt("AirshipOperatedByHero", -1), operatorIndex);
    EXPECT_NE(Globals_BM::heroOperatingAirship, nullptr);
    Frames(20);
    Shot("airship_operator.png");
    Click(*handler->OperatorMenuButton->Button);
    EXPECT_EQ(store.GetInt("AirshipOperatedByHero", -1), 0);
}

}  // namespace
