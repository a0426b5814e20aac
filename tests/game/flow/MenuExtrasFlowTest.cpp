// The main menu's extras in a whole headless game, on a store past the location that opens
// the side quests: the quests tab and the home tab share the screen as the tabs say, the
// post box opens the quests tab, the camp fire and the area's decoration live only in the
// menu, and the quest board hears the play gate.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Scripts/Tools/DateTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/BoostCards/BoostCardsController.h"
#include "Scripts_BM/Environment/MenuFireController.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/NPIItem.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Text.h"
#include "Scripts_BM/Shop/ReputationReward.h"
#include "Scripts_BM/SideQuests/PostBoxController.h"
#include "Scripts_BM/SideQuests/QuestsOverview.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/MainMenuEffect.h"
#include "Scripts_BM/UI/MenuEffectsManager.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "Scripts/UI/MenuWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/QuestsStore.h"
#include "support/TapReach.h"
#include "support/WholeGameTest.h"

namespace {

// Boots a whole headless game to the main menu and then drives it with taps, stored values and one
// raised event. SetUp fills the store, a test may add keys of its own, and ToMenu then builds the
// game on that store. ToMenu also sets the game, main and menu pointers that Button, Tap and the
// test bodies rely on, so it has to run before them. A fatal assertion leaves only the helper it
// stands in, so the tests wrap ToMenu and Tap in ASSERT_NO_FATAL_FAILURE to stop as well.
class MenuExtrasFlowTest : public testsupport::WholeGameTest {
protected:
    void SetUp() override {
        WholeGameTest::SetUp();
        testsupport::PrepareStorePastQuestsUnlock(store, 100, 0);
        testsupport::StoreQuest(store, 2, 1, 30, 5, 6, 2);
        store.SetInt("ReputationPoints", 3);
        // SaveDateTime takes no store argument, so the static store pointer is aimed at this
        // fixture's store for that one call and put back to null afterwards.
        LoadSaveTools::SetStore(&store);
        LoadSaveTools::SaveDateTime(DateTime::Now().AddSeconds(400), "QuestRefreshTime");
        LoadSaveTools::SetStore(nullptr);
    }
    void TearDown() override {
        // The game was built on the store, so it is destroyed before the base class takes down its
        // own part.
        game.reset();
        WholeGameTest::TearDown();
    }
    void ToMenu() {
        game = std::make_unique<testsupport::HeadlessGame>(store, 11);
        game->Start();
        ASSERT_TRUE(game->RunUntilState(GAME_STATE::MAIN_MENU, 3000));
        main = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        ASSERT_NE(main, nullptr);
        engine::Button* tab = Button("Tab1");
        // Reaching MAIN_MENU does not yet mean that the tabs take taps. Single frames run until
        // Tab1 can be tapped, 600 at the most, and the 30 frames after the loop let the menu
        // settle further.
        for (int i = 0; i < 600 && !testsupport::CanTap(game->engine().scenes(), *tab); ++i) game->RunFrames(1);
        game->RunFrames(30);
        menu = dynamic_cast<MenuManager_BM*>(main->Find("MainMenu")->GetComponent<MenuManager_BM>());
        ASSERT_NE(menu, nullptr);
    }
    // Looks the object up by name in main on each call. A missing object and an object without a
    // Button both give null, which Tap turns into a failure that names the button.
    engine::Button* Button(const char* name) {
        engine::GameObject* object = main->Find(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    void Tap(const char* name) {
        engine::Button* button = Button(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(game->runner().Tap(*button)) << name;
        // Tap's callers check the result straight away, so the 30 frames the menu gets to respond
        // are run here.
        game->RunFrames(30);
    }
    bool ChestShown() const {
        const ReputationReward* chest = QuestsAndCardsMenu::instance->ReputationReward;
        // Being active in the hierarchy also needs active parents, so a chest under a hidden
        // parent counts as not shown, and so does a missing one.
        return chest && chest->gameObject().activeInHierarchy();
    }

    std::unique_ptr<testsupport::HeadlessGame> game;
    engine::Scene* main = nullptr;
    MenuManager_BM* menu = nullptr;
};

TEST_F(MenuExtrasFlowTest, TheQuestsTabAndTheHomeTabShareTheMenuAndThePostBoxLeadsToTheQuests) {
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    QuestsAndCardsMenu* content = QuestsAndCardsMenu::instance;
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->contentShown) << "the menu opens on the home tab";
    EXPECT_TRUE(ChestShown()) << "the chest stands on the home tab";
    PostBoxController* box = SideQuestsManager::instance->PostBoxController;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Shown());
    EXPECT_TRUE(box->PostBoxImageOpen->gameObject().activeSelf()) << "a quest waits";
    // Compares addresses, not contents: the first menu item must point at the live entry in
    // GameStats. The indexes differ by one, item 0 going with entry 1.
    EXPECT_EQ(SideQuestsManager::instance->QuestMenuItems[0]->questParameters, &Globals::GameStats->QuestParameters[1]);
    EXPECT_TRUE(SideQuestsManager::instance->QuestMenuItems[0]->Shown());
    EXPECT_FALSE(SideQuestsManager::instance->QuestMenuItems[1]->Shown());

    ASSERT_NO_FATAL_FAILURE(Tap("Tab1"));
    EXPECT_TRUE(content->contentShown);
    EXPECT_FALSE(ChestShown());
    EXPECT_FALSE(menu->PlayButtonController->PlayButtonShown()) << "the play button belongs to the home tab";
    ASSERT_NO_FATAL_FAILURE(Tap("QuestsButton"));
    EXPECT_TRUE(QuestsOverview::instance->IsShown());

    // Home again: the board goes with its tab.
    game->runner().Tap(*QuestsOverview::instance->QuestsMenuWindow->CloseButton);
    game->RunFrames(60);
    ASSERT_NO_FATAL_FAILURE(Tap("Tab3"));
    EXPECT_FALSE(content->contentShown);
    EXPECT_FALSE(QuestsOverview::instance->IsShown());
    EXPECT_TRUE(ChestShown());

    // The post box opens the quests tab, as its tab does.
    ASSERT_NO_FATAL_FAILURE(Tap("PostBox"));
    EXPECT_TRUE(content->contentShown);
    // The selected button must be Tab1's own component, so the post box has to move the tab
    // selection too and not just show the content.
    EXPECT_EQ(MenuMainButton::selectedButton, main->Find("Tab1")->GetComponent<MenuMainButton>());
}

TEST_F(MenuExtrasFlowTest, TheCampFireAndTheDecorationLiveOnlyInTheMenu) {
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    ASSERT_NE(menu->MenuFireController, nullptr);
    EXPECT_TRUE(menu->MenuFireController->gameObject().activeInHierarchy());
    // The pointer is kept so that the same decoration can be checked again once the level runs.
    MainMenuEffect* decoration = menu->MenuEffectsManager->actualInstance;
    ASSERT_NE(decoration, nullptr) << "the area brings its decoration";
    EXPECT_TRUE(decoration->gameObject().activeInHierarchy());
    EXPECT_EQ(menu->MenuEffectsManager->CreatedInstances.size(), 1u);

    ASSERT_NO_FATAL_FAILURE(Tap("PlayButton"));
    ASSERT_TRUE(game->RunUntilState(GAME_STATE::GAME_ON, 3000));
    game->RunFrames(10);
    EXPECT_FALSE(menu->MenuFireController->gameObject().activeInHierarchy());
    EXPECT_FALSE(decoration->gameObject().activeInHierarchy()) << "hidden at once when the level starts";
    // Still one instance: entering the level hid the decoration, and neither created a second nor
    // dropped the first from the list.
    EXPECT_EQ(menu->MenuEffectsManager->CreatedInstances.size(), 1u);
}

TEST_F(MenuExtrasFlowTest, TheQuestBoardIsToldWhatThePlayGateDecides) {
    // A wounded first hero and one potion held.
    store.SetInt("ReplenishLevel", 1);
    store.SetInt(LoadSaveTools::ElementKey("PlayersActualHP", 1), 1);
    store.SetInt("ReplenishPotionsCount", 1);
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    QuestsOverview* board = QuestsOverview::instance;
    EXPECT_FALSE(board->CanPlay()) << "the gate refused the party";
    ASSERT_NO_FATAL_FAILURE(Tap("PotionButton"));
    // With the 30 frames inside Tap, the potion has 150 frames to take effect before the gate is
    // read again.
    game->RunFrames(120);
    EXPECT_TRUE(menu->PlayButtonController->PlayButtonShown());
    EXPECT_TRUE(board->CanPlay()) << "healed: the board may start a quest";
}

TEST_F(MenuExtrasFlowTest, ProductsClaimedAtAFactoryRefreshTheOpenBoostCards) {
    store.SetInt(LoadSaveTools::ElementKey("NPIItems", 1), 1);  // one card held: the list has a row
    store.SetInt(LoadSaveTools::ElementKey("NPIItemsLevel", 1), 1);
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    ASSERT_NO_FATAL_FAILURE(Tap("Tab1"));
    ASSERT_NO_FATAL_FAILURE(Tap("BoostCardsButton"));
    BoostCardsController* cards = BoostCardsController::instance;
    ASSERT_TRUE(cards->IsShown());
    ScrollViewSlot* row = nullptr;
    // Takes the first active slot; once row is set, the later slots are passed over.
    for (ScrollViewSlot* slot : cards->CardsScrollView->InventorySlots)
        if (!row && slot->gameObject().activeInHierarchy()) row = slot;
    ASSERT_NE(row, nullptr);
    auto* card = dynamic_cast<NPIItem*>(row->ProcessedItemInSlot()->IndexedItem);
    ASSERT_NE(card, nullptr);
    // A copy of the text, not a reference, so it keeps the old wording when the row is rewritten.
    const std::string before = row->Text1->text;
    card->Receive(2);  // copies that came in meanwhile
    EXPECT_EQ(row->Text1->text, before) << "the list is not polled";

    auto* claimed = engine::AssetRegistry::Instance().Find<FactoryEvent_BM>("ProductsClaimedEvent");
    ASSERT_NE(claimed, nullptr);
    ASSERT_FALSE(Globals_BM::Factories.empty());
    // Raised directly on the shared event asset, with the first factory as its argument, so no
    // products have to be made and claimed first.
    claimed->Raise(Globals_BM::Factories.front());
    game->RunFrames(1);
    // Only the part before the first space is compared, so a text such as "3 of 5" would give "3".
    // Without a space, find returns npos and the whole text is compared.
    EXPECT_EQ(row->Text1->text.substr(0, row->Text1->text.find(' ')), std::to_string(card->Holding()));
    EXPECT_NE(row->Text1->text, before);
}

TEST_F(MenuExtrasFlowTest, TheRatePromptComesAfterItsLocationUntilThePlayerHasRated) {
    store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 6);
    engine::RecordingUrlOpener browser;
    // The recorder takes the place of the current opener, so the tap on the rate button is counted
    // here.
    engine::UrlOpener::SetCurrent(&browser);
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    MenuWindow* prompt = main->Find("RateGameWindow")->GetComponent<MenuWindow>();
    // Waits for the window to be shown and its button to accept input, since the first may come
    // before the second. Running out of the 120 frames does not fail here; the assertion below
    // does that.
    for (int i = 0; i < 120 && !(prompt->IsShown() && Button("RateButton")->interactable); ++i) game->RunFrames(1);
    ASSERT_TRUE(prompt->IsShown()) << "the story's last finished location is the chosen one";
    ASSERT_NO_FATAL_FAILURE(Tap("RateButton"));
    EXPECT_EQ(browser.opened.size(), 1u);
    EXPECT_TRUE(Globals::GameStats->Rated);
    // The default of 0 makes a missing key fail the check just as an unrated one would.
    EXPECT_EQ(store.GetInt("Rated", 0), 1) << "stored at once";
    game->RunFrames(60);
    EXPECT_FALSE(prompt->IsShown());

    // Rated: the menu opens without the prompt from now on.
    game.reset();
    // The old game is gone by now and its statics are cleared, so only the store carries the
    // rating into the second start.
    testsupport::ResetAllStatics();
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    game->RunFrames(120);
    // The window is looked up afresh, because prompt belonged to the scene of the first game.
    EXPECT_FALSE(main->Find("RateGameWindow")->GetComponent<MenuWindow>()->IsShown());
    // The recorder is a local of this test, so the global pointer to it is cleared before it goes
    // out of scope.
    engine::UrlOpener::SetCurrent(nullptr);
}

}  // namespace
