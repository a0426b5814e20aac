// The whole game, headless, with the first airship unlocked: a tap on the airship in the
// menu opens its detail window, its level strip and badges follow the unlocked levels,
// closing on another level swaps the airship in the menu, and the operator button is
// locked until the airship has a second level and then toggles the stored operator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/MainMenuItemButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/Notification.h"
#include "Scripts_BM/SharedAssets/Events/FactoryEvent_BM.h"
#include "engine/core/Asset.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipDetail_BM.h"
#include "Scripts_BM/Airship/AirshipOperatorHandler.h"
#include "Scripts_BM/Airship/AirshipTools_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsList.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Airship/AirshipsMenuSwaper.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Configs/Config_players_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

class AirshipMenuFlowTest : public testsupport::WholeGameTest {
protected:
    // A first location played, the second hero and the first airship (one level) unlocked;
    // then the game that the test drives is in the menu with the airship arrived.
    void SetUp() override {
        WholeGameTest::SetUp();
        {
            HeadlessGame first(store);
            first.Start();
            ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
        }
        {
            HeadlessGame setup(store, 2);
            setup.Start();
            ASSERT_TRUE(setup.RunUntilState(GAME_STATE::MAIN_MENU, 900));
            PlayersManager_BM::UnlockPlayer(2, PlayersManager_BM::instance->HeroInstances[1]);
            AirshipsManager_BM::UnlockAirship(1);
        }
        game = std::make_unique<HeadlessGame>(store, 3);
        game->Start();
        ASSERT_TRUE(game->RunUntilState(GAME_STATE::MAIN_MENU, 900));
        ASSERT_TRUE(Arrived());
    }

    bool Arrived() {
        for (int f = 0; f < 900; ++f) {
            Airship_BM* a = Globals_BM::actualAirship;
            AirshipVessel* v = a ? a->ActualInstance() : nullptr;
            if (v && v->AirshipTools && v->AirshipTools->Canvas->enabled() && Handler()->OperatorMenuButton->Shown())
                return true;
            game->RunFrames(1);
        }
        return false;
    }
    static AirshipVessel* Vessel() { return Globals_BM::actualAirship->ActualInstance(); }
    static AirshipOperatorHandler* Handler() { return AirshipOperatorHandler::instance; }
    static AirshipDetail_BM* Detail() { return AirshipDetail_BM::instance; }
    bool Tap(const engine::Button* button) {
        const bool tapped = button && game->runner().Tap(*button);
        game->RunFrames(2);
        return tapped;
    }
    bool OpenDetail() {
        if (!Tap(Vessel()->AirshipTools->DetailButton)) return false;
        game->RunFrames(40);
        return Detail()->IsShown();
    }
    // Closes the window; true when a swap started within the hide.
    bool CloseDetail() {
        if (!Tap(Detail()->MenuWindow->CloseButton)) return false;
        bool swapped = false;
        for (int f = 0; f < 20; ++f, game->RunFrames(1)) swapped = swapped || AirshipsManager_BM::instance->MenuSwaper->Swapping();
        game->RunFrames(70);  // the swap's half second
        return swapped && !Detail()->IsShown();
    }
    std::vector<ScrollViewSlot*> Strip() const {
        std::vector<ScrollViewSlot*> shown;
        for (ScrollViewSlot* slot : Detail()->AirshipsScrollView->InventorySlots)
            if (slot->IsActive()) shown.push_back(slot);
        return shown;
    }
    ScrollViewSlot* LevelSlot(int level) const {
        for (ScrollViewSlot* slot : Strip())
            if (slot->IndexInSlot() == level) return slot;
        return nullptr;
    }
    int StoredSelection() const { return store.GetInt(LoadSaveTools::ElementKey("AirshipsLevelSelected", 1), -1); }

    // The game goes before the shared assets its scene still listens to.
    void TearDown() override {
        game.reset();
        WholeGameTest::TearDown();
    }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(AirshipMenuFlowTest, TheDetailWindowChoosesTheFlyingLevelAndClosingOnANewOneSwapsTheAirship) {
    Airship_BM* airship = Globals_BM::actualAirship;
    ASSERT_EQ(airship->Level(), 1);
    EXPECT_FALSE(Handler()->OperatorMenuButton->Unlocked()) << "one level only: the operator button is locked";
    EXPECT_FALSE(Handler()->OperatorMenuButton->Button->interactable);

    // The airship is tapped outside the menu's state: nothing opens.
    Globals::ActualGameState = GAME_STATE::GAME_ON;
    Vessel()->AirshipButtonTapped();
    game->RunFrames(5);
    EXPECT_FALSE(Detail()->IsShown());
    Globals::ActualGameState = GAME_STATE::MAIN_MENU;

    // A second level arrives (as a blueprint gives it): the airship's badge says so once the
    // products are claimed in the menu, or when the menu shows; a claim during a level leaves it.
    airship->UnlockNextLevel();
    Notification* badge = Vessel()->AirshipTools->Notification;
    EXPECT_FALSE(badge->gameObject().activeSelf());
    auto* claimed = engine::AssetRegistry::Instance().Find<FactoryEvent_BM>("ProductsClaimedEvent");
    ASSERT_NE(claimed, nullptr);
    ASSERT_FALSE(Globals_BM::Factories.empty());
    Globals::ActualGameState = GAME_STATE::GAME_PAUSED;
    claimed->Raise(Globals_BM::Factories.front());
    EXPECT_FALSE(badge->gameObject().activeSelf()) << "claimed during a level";
    Globals::ActualGameState = GAME_STATE::MAIN_MENU;
    claimed->Raise(Globals_BM::Factories.front());
    EXPECT_TRUE(badge->gameObject().activeSelf()) << "claimed in the menu";
    badge->Hide(true);
    NofiticationManager::instance->MainMenuShow();
    ASSERT_TRUE(badge->gameObject().activeSelf()) << "the menu's badges include it";

    ASSERT_TRUE(OpenDetail()) << "a tap on the airship opens its window";
    EXPECT_EQ(Detail()->MenuWindow->TitleText->text, "Heather Lark");
    EXPECT_NE(Detail()->DescriptionLabels->text.find("Speed:\n"), std::string::npos);
    EXPECT_EQ(Detail()->DescriptionValues->text, "1\n20\n1\n1.00\n51\nYes\nYes");
    EXPECT_EQ(Detail()->HintButton->HintTextKey, "Hint_recycling_off") << "this level does not recycle";
    ASSERT_EQ(Strip().size(), 2u);
    ScrollViewSlot* flying = LevelSlot(1);
    ScrollViewSlot* next = LevelSlot(2);
    ASSERT_TRUE(flying && next);
    EXPECT_EQ(flying->Entry->ItemSprite2, Detail()->CheckmarkSprite);
    EXPECT_FALSE(flying->Entry->Button1Delegate) << "the flying level is not tappable";
    EXPECT_EQ(next->Entry->NotificationGrade, 2) << "a higher unlocked level carries a badge";
    ASSERT_TRUE(next->Entry->Button1Delegate);

    // Another level and back again: no swap at closing.
    AirshipVessel* before = Vessel();
    EXPECT_FALSE(Detail()->ToggleButton->gameObject().activeSelf()) << "no recycling switch for this level";
    airship->AirshipTemplates[1]->RecyclingEfficiency = 0.5f;
    ASSERT_TRUE(Tap(next->Button1));
    EXPECT_EQ(StoredSelection(), 2) << "the choice is stored at once";
    EXPECT_EQ(Detail()->DescriptionValues->text.substr(0, 2), "2\n");
    // A level that recycles shows its switch, which stores the choice.
    EXPECT_EQ(Detail()->HintButton->HintTextKey, "Hint_recycling_on");
    ASSERT_TRUE(Detail()->ToggleButton->gameObject().activeInHierarchy());
    const bool recycling = airship->RecyclingEnabled();
    ASSERT_TRUE(Tap(Detail()->ToggleButton->GetComponent<engine::Button>()));
    EXPECT_EQ(store.GetInt(LoadSaveTools::ElementKey("AirshipsRecyclingEnabled", 1), -1), recycling ? 0 : 1);
    EXPECT_EQ(Vessel(), before) << "the airship in the scene waits for the window to close";
    ASSERT_TRUE(Tap(LevelSlot(1)->Button1));
    EXPECT_EQ(StoredSelection(), 1);
    EXPECT_FALSE(CloseDetail()) << "no swap: the flying level is the one it opened with";
    EXPECT_FALSE(Detail()->IsShown());
    EXPECT_EQ(Vessel(), before);
    EXPECT_TRUE(before->gameObject().activeInHierarchy());

    // Level 2 chosen and the window closed: the old object is hidden after the effect and the
    // new one stands at the menu place, with the operator button now unlocked.
    ASSERT_TRUE(OpenDetail());
    ASSERT_TRUE(Tap(LevelSlot(2)->Button1));
    ASSERT_TRUE(Tap(Detail()->MenuWindow->CloseButton));
    game->RunFrames(10);
    EXPECT_TRUE(AirshipsManager_BM::instance->MenuSwaper->Swapping()) << "the swap waits for its effect";
    EXPECT_EQ(Vessel(), before);
    game->RunFrames(80);
    AirshipVessel* after = Vessel();
    ASSERT_NE(after, before);
    EXPECT_EQ(after->Index, 2);
    EXPECT_FALSE(before->gameObject().activeInHierarchy());
    EXPECT_TRUE(after->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(after->transform().position().x, GameAssets::Create().airships->AirshipMainMenuX);
    EXPECT_TRUE(after->AirshipTools->Canvas->enabled()) << "its detail button is on at once";
    EXPECT_FALSE(after->AirshipTools->Notification->gameObject().activeSelf()) << "the highest level flies";
    EXPECT_TRUE(Handler()->OperatorMenuButton->Unlocked());
}

TEST_F(AirshipMenuFlowTest, TheOperatorButtonTogglesTheStoredOperatorAndItsIcon) {
    Airship_BM* airship = Globals_BM::actualAirship;
    airship->UnlockNextLevel();
    // The operator button is re-evaluated when the airship comes into the menu again.
    Handler()->AirshipShownInMenu(airship);
    game->RunFrames(30);
    MainMenuItemButton* button = Handler()->OperatorMenuButton;
    ASSERT_TRUE(button->Unlocked());
    const int operatorIndex = GameAssets::Create().players->HeroOperatingAirshipDef->Index;
    const std::string key = "AirshipOperatedByHero";

    EXPECT_EQ(button->IconImage->sprite, Handler()->OperatorSpriteOff);
    ASSERT_TRUE(Tap(button->Button));
    EXPECT_EQ(store.GetInt(key, -1), operatorIndex);
    ASSERT_NE(Globals_BM::heroOperatingAirship, nullptr) << "the unlocked operator in the party now operates";
    EXPECT_EQ(Globals_BM::heroOperatingAirship->ActualDefinition(), GameAssets::Create().players->HeroOperatingAirshipDef);
    EXPECT_EQ(button->IconImage->sprite, Handler()->OperatorSpriteOn);

    ASSERT_TRUE(Tap(button->Button));
    EXPECT_EQ(store.GetInt(key, -1), 0);
    EXPECT_EQ(Globals_BM::heroOperatingAirship, nullptr);
    EXPECT_EQ(button->IconImage->sprite, Handler()->OperatorSpriteOff);

    // The hint, once read, stays hidden.
    ASSERT_TRUE(Globals::GameStats->AirshipOperatorInfoEnabled);
    Handler()->ToolTipShow();
    EXPECT_EQ(store.GetInt("AirshipOperatorInfoEnabled", -1), 0);
}

TEST_F(AirshipMenuFlowTest, TheListShowsTheUnlockedTypesAndOpensOnTheCurrentOne) {
    AirshipsList* list = AirshipsList::instance;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(OpenDetail());
    engine::Scene* main = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    engine::GameObject* open = main ? main->Find("AirshipsListButton") : nullptr;
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(Tap(open->GetComponent<engine::Button>())) << "the detail window opens the list";
    game->RunFrames(30);
    ASSERT_TRUE(list->MenuWindow->IsShown());
    std::vector<ScrollViewSlot*> shown;
    for (ScrollViewSlot* slot : list->ScrollViewController->InventorySlots)
        if (slot->IsActive()) shown.push_back(slot);
    ASSERT_EQ(shown.size(), 1u) << "one type is unlocked";
    EXPECT_EQ(shown[0]->IndexInSlot(), 1);
    EXPECT_EQ(list->selectedAirship, Globals_BM::actualAirship);
    EXPECT_EQ(list->AirshipName->text, "Heather Lark");
    EXPECT_EQ(list->DescriptionValues->text, "1\n20\n1\n1.00\n51\nYes\nYes");
}

}  // namespace
