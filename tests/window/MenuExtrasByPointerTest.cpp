// The main menu's home tab with its effects at the window (Xvfb in CI), on a store past the
// location that opens the side quests, driven by mouse clicks: the quests tab opens its
// buttons and puts the home away, the home tab brings back the chest, the camp fire and the
// butterfly, and a click on the post box opens the quests tab. Pictures of the home tab are
// saved under the temporary folder for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Environment/MenuFireController.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/PostBoxController.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/MainMenuEffect.h"
#include "Scripts_BM/UI/MenuEffectsManager.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "support/QuestsStore.h"
#include "support/TapReach.h"
#include "WindowGameTest.h"

namespace {

class MenuExtrasByPointerTest : public testsupport::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        if (!Ready()) return;
        testsupport::PrepareStorePastQuestsUnlock(store, 100, 500);
        testsupport::StoreQuestBoard(store, 1);
        pictures = std::filesystem::temp_directory_path() / "brindlemoor-menu";
        std::filesystem::create_directories(pictures);
        StartGame(5);
    }
    void Picture(const char* name) {
        backend->Render(game->engine().scenes());
        EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), (pictures / name).string()));
    }
    engine::Button& ButtonOf(const char* name) {
        engine::GameObject* object = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::Button>();
    }

    std::filesystem::path pictures;
};

TEST_F(MenuExtrasByPointerTest, TheQuestsTabAndThePostBoxOpenTheQuestsAndTheHomeTabBringsItsEffectsBack) {
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 3000));
    engine::Button& questsTab = ButtonOf("Tab1");
    ASSERT_TRUE(FramesUntil([&] { return testsupport::CanTap(game->engine().scenes(), questsTab); }, 600));
    auto* menu = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("MainMenu")->GetComponent<MenuManager_BM>();
    ASSERT_NE(menu, nullptr);
    Frames(90);  // the butterfly lands, the play button's shine has swept
    Picture("home.png");
    ReputationReward* chest = menu->ReputationReward;
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->gameObject().activeInHierarchy());
    EXPECT_TRUE(menu->MenuFireController->gameObject().activeInHierarchy());
    ASSERT_NE(menu->MenuEffectsManager->actualInstance, nullptr);
    EXPECT_TRUE(menu->MenuEffectsManager->actualInstance->gameObject().activeInHierarchy());
    EXPECT_TRUE(SideQuestsManager::instance->QuestMenuItems[1]->Shown()) << "two quests, two scrolls";
    EXPECT_FALSE(SideQuestsManager::instance->QuestMenuItems[2]->Shown());

    // The quests tab: its two buttons, the home's chest and play button gone.
    Click(questsTab);
    ASSERT_TRUE(FramesUntil([] { return QuestsAndCardsMenu::instance->contentShown; }, 300));
    Frames(30);
    Picture("quests_tab.png");
    EXPECT_FALSE(chest->gameObject().activeInHierarchy());
    EXPECT_FALSE(menu->PlayButtonController->PlayButtonShown());
    EXPECT_TRUE(testsupport::CanTap(game->engine().scenes(), *QuestsAndCardsMenu::instance->BoostCardsButton));

    // Home again, then the post box leads to the quests tab.
    Click(ButtonOf("Tab3"));
    ASSERT_TRUE(FramesUntil([&] { return menu->PlayButtonController->PlayButtonShown(); }, 300));
    EXPECT_FALSE(QuestsAndCardsMenu::instance->contentShown);
    EXPECT_TRUE(chest->gameObject().activeInHierarchy());
    Frames(30);
    Click(ButtonOf("PostBox"));
    ASSERT_TRUE(FramesUntil([] { return QuestsAndCardsMenu::instance->contentShown; }, 300));
    EXPECT_EQ(MenuMainButton::selectedButton, questsTab.gameObject().GetComponent<MenuMainButton>());
}

}  // namespace
