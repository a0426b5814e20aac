// The side quests and boost cards at the window (Xvfb in CI), on a store past the location
// that opens them, driven only by mouse clicks: the board lists the stored quests, one is
// accepted and starts; ten boost cards are summoned; the reputation chest is claimed. Each
// screen is saved as a picture under the temporary folder for a look.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>

#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/BoostCards/BoostCardsController.h"
#include "Scripts_BM/BoostCards/SummonCardsController.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/Configs/Config_quests.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "support/HeadlessGame.h"
#include "support/QuestsStore.h"
#include "support/TapReach.h"
#include "scenes/GameAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/Engine.h"
#include "WindowGameTest.h"
#include "support/WholeGameTest.h"
#include "support/WindowClicks.h"

namespace {

class QuestsByPointerTest : public testsupport::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        if (!Ready()) return;
        testsupport::PrepareStorePastQuestsUnlock(store, 100, 500);
        testsupport::StoreQuest(store, 2, 2, 30, 12, 9, 7);
        testsupport::StoreQuest(store, 3, 1, 30, 5, 6, 2);
        store.SetInt("ReputationPoints", 30);
        store.SetInt("ReputationNeededForChest", 25);
        LoadSaveTools::SetStore(&store);
        LoadSaveTools::SaveDateTime(DateTime::Now().AddSeconds(400), "QuestRefreshTime");
        LoadSaveTools::SetStore(nullptr);
        pictures = std::filesystem::temp_directory_path() / "brindlemoor-quests";
        std::filesystem::create_directories(pictures);
        StartGame(7);
    }
    void Picture(const char* name) {
        backend->Render(game->engine().scenes());
        EXPECT_TRUE(backend->SaveScreenshot(game->engine().scenes(), (pictures / name).string()));
    }

    std::filesystem::path pictures;
};

TEST_F(QuestsByPointerTest, ACardSummonTheChestAndAQuestFromTheBoardAllByClicks) {
    game->Start();
    // The menu opens on the home tab, where the chest stands.
    ASSERT_TRUE(FramesUntil([] { return QuestsAndCardsMenu::instance && QuestsAndCardsMenu::instance->ReputationReward &&
                                        QuestsAndCardsMenu::instance->ReputationReward->ChestButton->interactable &&
                                        testsupport::CanTap(engine::Engine::Current().scenes(),
                                                            *QuestsAndCardsMenu::instance->ReputationReward->ChestButton); },
                            3000));
    QuestsAndCardsMenu* menu = QuestsAndCardsMenu::instance;
    GameStats& stats = *Globals::GameStats;
    Frames(30);
    Picture("menu.png");

    // The reputation chest: open at 30 of 25 points, paid once.
    const int goldBefore = stats.Currencies[0];
    Click(*menu->ReputationReward->ChestButton);
    Frames(2);
    EXPECT_EQ(stats.ReputationPoints, 5);
    EXPECT_GE(stats.Currencies[0] - goldBefore, 6);
    // The button comes back a second after the flights, with the chest shut.
    EXPECT_TRUE(FramesUntil([&] { return !menu->ReputationReward->claiming; }, 600));
    EXPECT_TRUE(menu->ReputationReward->ChestClosed->enabled());

    // Ten boost cards, on the quests tab.
    engine::GameObject* questsTab = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("Tab1");
    ASSERT_NE(questsTab, nullptr);
    Click(*questsTab->GetComponent<engine::Button>());
    ASSERT_TRUE(FramesUntil([&] { return menu->contentShown; }, 300));
    Frames(20);
    BoostCardsController* cards = BoostCardsController::instance;
    Click(*menu->BoostCardsButton);
    ASSERT_TRUE(FramesUntil([&] { return cards->MenuWindow->IsShown(); }, 300));
    Frames(40);
    const int gemsBefore = stats.Currencies[1];
    Click(*cards->SummonButton10x);
    ASSERT_TRUE(FramesUntil([] { return SummonCardsController::instance->MenuWindow->IsShown(); }, 300));
    Frames(40);
    Picture("summoned.png");
    EXPECT_EQ(stats.Currencies[1], gemsBefore - 450);
    EXPECT_EQ(std::accumulate(stats.NPIItems.begin(), stats.NPIItems.end(), 0), 10);
    Click(*SummonCardsController::instance->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([] { return !SummonCardsController::instance->MenuWindow->IsShown(); }, 300));
    Frames(60);
    Picture("cards.png");
    // A card of the list opens its detail.
    ScrollViewSlot* card = nullptr;
    for (ScrollViewSlot* slot : cards->CardsScrollView->InventorySlots)
        if (!card && slot->gameObject().activeInHierarchy()) card = slot;
    ASSERT_NE(card, nullptr);
    Click(*card->Button1);
    ASSERT_TRUE(FramesUntil([&] { return cards->CardDetailWindow->IsShown(); }, 300))
        << "selected " << (cards->selectedNPIItem != nullptr) << " bound " << card->Button1->onClick.size();
    Frames(40);
    Picture("card_detail.png");
    EXPECT_EQ(static_cast<IndexedItem*>(cards->selectedNPIItem), card->ProcessedItemInSlot()->IndexedItem);
    Click(*cards->CardDetailWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !cards->CardDetailWindow->IsShown(); }, 300));
    Click(*cards->MenuWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([&] { return !cards->MenuWindow->IsShown(); }, 300));

    // The board: two stored quests, the first accepted and started.
    QuestsOverview* board = QuestsOverview::instance;
    Click(*menu->QuestsOverviewButton);
    ASSERT_TRUE(FramesUntil([&] { return board->IsShown(); }, 300));
    Frames(40);
    int listed = 0;
    ScrollViewSlot* first = nullptr;
    for (ScrollViewSlot* slot : board->QuestsScrollView->InventorySlots)
        if (slot->gameObject().activeInHierarchy()) {
            if (!first) first = slot;
            ++listed;
        }
    EXPECT_EQ(listed, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(board->PlayQuestButton->interactable);
    Click(*first->Button1);
    Frames(10);
    Picture("board.png");
    ASSERT_TRUE(board->PlayQuestButton->interactable);
    Click(*board->PlayQuestButton);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 3000));
    EXPECT_EQ(Globals_BM::ActualLocation(), Globals_BM::Config_quests->Location_gems);
    EXPECT_EQ(Globals_BM::actualQuest, &stats.QuestParameters[1]);
    EXPECT_FALSE(menu->contentShown) << "the menu's buttons leave with the menu";
}

}  // namespace
