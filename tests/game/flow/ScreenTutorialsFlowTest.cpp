// The tutorial over the menus, headless and by the pointer path only: the menu after a story
// location points at what that location opened, the hero window's pages, the factory screen
// and the shop each point at their own controls; every step waits for the tap on its spot (a
// tap beside it is caught), a sequence shows once and not again after a restart, and a skip
// leaves a screen that takes taps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/FactoryDetail_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Shop/Shop_BM.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/ToolTip_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "support/HeadlessGame.h"
#include "support/QuestsStore.h"
#include "support/TutorialTaps.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

class ScreenTutorialsFlowTest : public testsupport::WholeGameTest {
protected:
    void PlayedOn(int finished) {
        store.SetInt("FirstGameStart", 0);
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), finished);
    }
    void ToMenu(HeadlessGame& game) {
        game.tutorial = true;
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 1200));
        game.RunFrames(30);
        main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        ASSERT_NE(main, nullptr);
        tutorial = TutorialManager_BM::instance;
        ASSERT_NE(tutorial, nullptr);
    }
    // The menu, its step after the first location tapped through, then the first hero's window
    // opened by its button.
    PlayerInfo_BM* OpenHeroWindowPastTheMenuStep(HeadlessGame& game) {
        ToMenu(game);
        if (HasFatalFailure()) return nullptr;
        EXPECT_NE(NextWaiting(game), nullptr) << "the menu's step after the location comes first";
        EXPECT_TRUE(testsupport::TapThroughTutorial(game));
        PlayerInfo_BM* window = PlayerInfo_BM::instance;
        Character_BM* hero = FirstHero();
        if (!window || !hero) {
            ADD_FAILURE() << "no hero window or no hero";
            return nullptr;
        }
        EXPECT_TRUE(game.runner().Tap(*hero->PlayerInfoButton->Button));
        return window;
    }
    TutorialEntry* Waiting() const {
        TutorialEntry* entry = tutorial && tutorial->ActualSequence ? tutorial->ActualSequence->ActualEntry() : nullptr;
        return tutorial->Running() && entry && entry->WaitingForTap() ? entry : nullptr;
    }
    // Frames until a step waits that is not `before`.
    TutorialEntry* NextWaiting(HeadlessGame& game, const TutorialEntry* before = nullptr, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (TutorialEntry* entry = Waiting(); entry && entry != before) return entry;
            game.RunFrames(1);
        }
        return nullptr;
    }
    engine::ScreenRect RectOf(HeadlessGame& game, const engine::GameObject& object) {
        const auto layout = engine::LayoutScreen(game.engine().scenes(), engine::Backend::Current().screenSize());
        for (const engine::UiElement& e : layout)
            if (e.object == &object) return e.rect;
        return {};
    }
    // The tutorial's spot lies on the target: the tap meant for the target reaches the step.
    bool SpotOn(HeadlessGame& game, const engine::GameObject& target) {
        const engine::ScreenRect rect = RectOf(game, target);
        const engine::ScreenRect spot = RectOf(game, tutorial->MainButton->gameObject());
        return rect.w > 0 && spot.w > 0 && rect.Contains({spot.x + spot.w / 2, spot.y + spot.h / 2});
    }
    bool SpotOn(HeadlessGame& game, const char* name) {
        engine::GameObject* object = main->Find(name);
        return object && SpotOn(game, *object);
    }
    engine::Button* ButtonNamed(const char* name) {
        engine::GameObject* object = main->Find(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    // Taps the step's spot and waits for the next step (or the end); false if the tap did not
    // reach the step.
    bool TapSpot(HeadlessGame& game, TutorialEntry* step) {
        if (!game.runner().Tap(*tutorial->MainButton)) return false;
        for (int i = 0; i < 120 && step->Running(); ++i) game.RunFrames(1);
        return !step->Running();
    }
    int Flag(int index) const {
        const auto& flags = Globals::GameStatsOrCreate().TutorialSequencesFinished;
        return index >= 1 && static_cast<std::size_t>(index) <= flags.size() ? flags[static_cast<std::size_t>(index) - 1] : -1;
    }
    // No sequence starts during `frames` frames.
    bool StaysQuiet(HeadlessGame& game, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            game.RunFrames(1);
            if (tutorial->Running()) return false;
        }
        return true;
    }
    Character_BM* FirstHero() const {
        PlayersManager_BM* players = PlayersManager_BM::instance;
        return players && !players->HeroInstances.empty() ? players->HeroInstances.front() : nullptr;
    }

    engine::Scene* main = nullptr;
    TutorialManager_BM* tutorial = nullptr;
};

// After a story location the menu points at what it opened: one step on its control, waiting
// for the tap there, stored as shown, not offered again after a restart.
TEST_F(ScreenTutorialsFlowTest, TheMenuAfterALocationPointsAtWhatItOpenedOnceAndNotAgainAfterARestart) {
    struct Case {
        int location;
        const char* target;  // empty: the first hero's open button
    };
    for (const Case& c : {Case{1, ""}, Case{3, "Tab2"}, Case{8, "InventoryButton"}, Case{13, "Tab5"}, Case{30, "Tab1"}}) {
        SCOPED_TRACE("after location " + std::to_string(c.location));
        testsupport::ResetAllStatics();
        store.DeleteAll();
        PlayedOn(c.location);
        {
            HeadlessGame game(store);
            ToMenu(game);
            if (HasFatalFailure()) return;
            TutorialEntry* step = NextWaiting(game);
            ASSERT_NE(step, nullptr) << "the menu's step waits for its tap";
            const engine::GameObject* target = nullptr;
            if (*c.target)
                target = main->Find(c.target);
            else if (Character_BM* hero = FirstHero())
                target = &hero->PlayerInfoButton->Button->gameObject();
            ASSERT_NE(target, nullptr);
            EXPECT_TRUE(SpotOn(game, *target));
            EXPECT_FALSE(game.runner().Tap(*ButtonNamed("SettingsButton"))) << "the dimmed screen covers the rest";
            game.RunFrames(60);
            EXPECT_EQ(Waiting(), step) << "the step waits on for its tap";
            ASSERT_TRUE(TapSpot(game, step));
            EXPECT_TRUE(testsupport::TapThroughTutorial(game, 120));
            EXPECT_FALSE(tutorial->Running());
        }
        testsupport::ResetAllStatics();
        HeadlessGame again(store);
        ToMenu(again);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(StaysQuiet(again)) << "shown once, remembered across the restart";
    }
}

// The hero window: the hero page's steps on the stat's raise button and the gear tab, the
// gear page's (after its tab is tapped) on the first item and the upgrade button, and on the
// window's close the play button. Opened again, it shows nothing.
TEST_F(ScreenTutorialsFlowTest, TheHeroWindowsPagesPointAtTheirControlsInTurnAndOnlyOnce) {
    PlayedOn(1);
    HeadlessGame game(store);
    PlayerInfo_BM* window = OpenHeroWindowPastTheMenuStep(game);
    if (HasFatalFailure()) return;

    auto expectSteps = [&](std::vector<const char*> targets) {
        TutorialEntry* step = nullptr;
        for (const char* target : targets) {
            SCOPED_TRACE(target);
            step = NextWaiting(game, step);
            ASSERT_NE(step, nullptr);
            EXPECT_TRUE(SpotOn(game, target));
            ASSERT_TRUE(TapSpot(game, step));  // at once, before the message box is fitted
        }
        for (int i = 0; i < 60 && tutorial->Running(); ++i) game.RunFrames(1);
        EXPECT_FALSE(tutorial->Running());
        EXPECT_FALSE(tutorial->MessageEffect->showing) << "no message box comes in after the tap";
        EXPECT_FALSE(tutorial->MessageText->enabled());
    };
    expectSteps({"StrRaiseButton", "TabEquipment"});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(window->IsShown()) << "the steps leave the window as it was";
    ASSERT_TRUE(game.runner().Tap(*ButtonNamed("TabEquipment")));
    expectSteps({"ItemSlot0", "UpgradeButton"});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.runner().Tap(*window->MenuWindow->CloseButton));
    expectSteps({"PlayButton"});
    if (HasFatalFailure()) return;
    EXPECT_FALSE(window->IsShown());

    // Again: nothing.
    ASSERT_TRUE(game.runner().Tap(*FirstHero()->PlayerInfoButton->Button));
    EXPECT_TRUE(StaysQuiet(game));
    EXPECT_TRUE(window->IsShown());
}

// A skip in the hero window's first step: the window still takes taps (its close closes it),
// the tutorial is off, and the pages of the same group never show.
TEST_F(ScreenTutorialsFlowTest, ASkipInTheHeroWindowLeavesAWindowThatClosesAndEndsItsGroup) {
    PlayedOn(1);
    HeadlessGame game(store);
    PlayerInfo_BM* window = OpenHeroWindowPastTheMenuStep(game);
    if (HasFatalFailure()) return;
    ASSERT_NE(NextWaiting(game), nullptr);
    ASSERT_TRUE(game.runner().Tap(*tutorial->SkipTutorialButton)) << "the skip button is up once the circle has closed";
    game.RunFrames(2);
    EXPECT_FALSE(tutorial->Running());
    EXPECT_EQ(store.GetInt("TutorialEnabled", -1), 0);
    EXPECT_EQ(Flag(4), 1) << "the gear page's sequence, of the same group, counts as shown";
    ASSERT_TRUE(game.runner().Tap(*ButtonNamed("TabEquipment"))) << "the window takes taps";
    EXPECT_TRUE(StaysQuiet(game));
    ASSERT_TRUE(game.runner().Tap(*window->MenuWindow->CloseButton));
    for (int i = 0; i < 120 && window->IsShown(); ++i) game.RunFrames(1);
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(tutorial->Running());
}

// The factory screen (its tab): the first product, the claim button, the enhancements
// button; the enhancements window points at its buy button; leaving the screen points back
// at its tab. The shop: the first offer, then its close button.
TEST_F(ScreenTutorialsFlowTest, TheFactoryScreenAndTheShopPointAtTheirControlsAndWaitForTheirTaps) {
    PlayedOn(13);
    store.SetInt(LoadSaveTools::ElementKey("FactoriesLevels", 1), 1);
    store.SetInt("ShopLevel", 1);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;
    ASSERT_NE(NextWaiting(game), nullptr) << "the menu's step after the location comes first";
    ASSERT_TRUE(testsupport::TapThroughTutorial(game));
    FactoriesManager_BM* factories = FactoriesManager_BM::instance;
    ASSERT_NE(factories, nullptr);

    auto expectSteps = [&](const char* screen, std::vector<std::function<bool()>> onTarget) {
        TutorialEntry* step = nullptr;
        int n = 0;
        for (const auto& on : onTarget) {
            SCOPED_TRACE(std::string(screen) + ", step " + std::to_string(++n));
            step = NextWaiting(game, step);
            ASSERT_NE(step, nullptr);
            game.RunFrames(30);
            EXPECT_EQ(Waiting(), step) << "it waits for its tap";
            EXPECT_TRUE(on());
            ASSERT_TRUE(TapSpot(game, step));
        }
        for (int i = 0; i < 60 && tutorial->Running(); ++i) game.RunFrames(1);
        EXPECT_FALSE(tutorial->Running());
    };
    auto named = [&](const char* name) { return [&, name] { return SpotOn(game, name); }; };

    ASSERT_TRUE(game.runner().Tap(*ButtonNamed("Tab2")));
    expectSteps("factory", {[&] {
                     const auto& slots = factories->ProductsScrollView->InventorySlots;
                     return !slots.empty() && SpotOn(game, slots.front()->gameObject());
                 },
                 named("ClaimButton"), named("EnhancementsButton")});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(factories->IsShown());
    ASSERT_TRUE(game.runner().Tap(*ButtonNamed("EnhancementsButton")));
    expectSteps("enhancements", {named("BuyButton")});
    if (HasFatalFailure()) return;

    MenuWindow* detail = factories->FactoryDetail->Window;
    ASSERT_TRUE(game.runner().Tap(*detail->CloseButton));
    for (int i = 0; i < 120 && detail->IsShown(); ++i) game.RunFrames(1);
    ASSERT_TRUE(game.runner().Tap(*ButtonNamed("Tab3"))) << "home: the factory screen goes";
    expectSteps("factory left", {named("Tab2")});
    if (HasFatalFailure()) return;
    // The shop tab opens nothing yet: the shop is opened the way the autopilot opens it.
    ASSERT_NE(GameManager_BM::instance, nullptr);
    GameManager_BM::instance->ShowShop(4, -1);
    Shop_BM* shop = Shop_BM::instance;
    ASSERT_NE(shop, nullptr);
    expectSteps("shop", {[&] {
                     const auto& slots = shop->OffersScrollViewTwoRows->InventorySlots;
                     return !slots.empty() && SpotOn(game, slots.front()->gameObject());
                 },
                 [&] { return SpotOn(game, shop->OfferMenuWindow->CloseButton->gameObject()); }});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(shop->OfferMenuWindow->IsShown());
    for (int index : {7, 8, 9, 10}) EXPECT_EQ(Flag(index), 1) << "sequence " << index;
}

// The tooltip over the hero page's stats: a press held on a stat's name shows the stat's
// coloured name and description above the row; the release takes it away.
TEST_F(ScreenTutorialsFlowTest, APressHeldOnAHeroStatsNameExplainsTheStatAboveTheRow) {
    PlayedOn(1);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;
    ASSERT_NE(NextWaiting(game), nullptr);
    ASSERT_TRUE(testsupport::TapThroughTutorial(game));
    Character_BM* hero = FirstHero();
    ASSERT_TRUE(hero && game.runner().Tap(*hero->PlayerInfoButton->Button));
    ASSERT_NE(NextWaiting(game), nullptr) << "the hero page's steps come first";
    ASSERT_TRUE(testsupport::TapThroughTutorial(game));
    ToolTip_BM* bubble = main->Find("ToolTipCanvas")->GetComponent<ToolTip_BM>();
    for (auto [row, name] : {std::pair{"StrTitle", "Strength"}, std::pair{"ConTitle", "Constitution"}}) {
        SCOPED_TRACE(row);
        engine::GameObject* title = main->Find(row);
        ASSERT_NE(title, nullptr);
        engine::Button* spot = nullptr;
        for (engine::Transform* child : title->transform().children())
            if (auto* button = child->gameObject().GetComponent<engine::Button>()) spot = button;
        ASSERT_NE(spot, nullptr);
        ASSERT_TRUE(game.runner().Press(*spot)) << "the stat's name takes the press";
        game.RunFrames(20);
        EXPECT_TRUE(bubble->Visible());
        EXPECT_NE(bubble->SingleLargeText->text.find(LocalizationManager::Localize(name)), std::string::npos)
            << bubble->SingleLargeText->text;
        EXPECT_NE(bubble->SingleLargeText->text.find(LocalizationManager::Localize(std::string(name) + "_desc")),
                  std::string::npos);
        const engine::ScreenRect rowRect = RectOf(game, *title);
        const engine::ScreenRect bubbleRect = RectOf(game, bubble->BgrRT->gameObject());
        EXPECT_LT(bubbleRect.y + bubbleRect.h, rowRect.y + rowRect.h / 2) << "above the row (screen y grows downwards)";
        game.runner().Release();
        game.RunFrames(20);
        EXPECT_FALSE(bubble->Visible());
    }
}

// In a level: once the first lesson is behind, the level going on after its opening talk
// stops the battle and points at the pause button; the tap there gives the battle back. An
// aim button sliding in offers its own lesson on itself, once.
TEST_F(ScreenTutorialsFlowTest, InALevelTheStepsStopTheBattleOnTheirButtonAndTheTapGivesItBack) {
    store.SetInt(LoadSaveTools::ElementKey("TutorialSequencesFinished", 1), 1);  // the first lesson was seen
    HeadlessGame game(store, 5);
    game.tutorial = true;
    game.Start();
    tutorial = nullptr;
    TutorialEntry* step = nullptr;
    for (int frame = 0; frame < 60 * 60 && !step; ++frame) {
        game.RunFrames(1);
        tutorial = TutorialManager_BM::instance;
        if (Dialog_BM* dialog = Globals_BM::dialogScript; dialog && dialog->IsShowing() && dialog->AllScreenButton->interactable)
            game.runner().Tap(*dialog->AllScreenButton);
        if (tutorial) step = Waiting();
    }
    ASSERT_NE(step, nullptr) << "the level's step waits for its tap";
    main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    EXPECT_EQ(tutorial->ActualSequence->Placement, TutorialSequence::SEQUENCE_PLACEMENT::CONTINUE_LEVEL_START);
    EXPECT_TRUE(SpotOn(game, "PauseButton"));
    EXPECT_TRUE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial)) << "the battle stands still";
    ASSERT_TRUE(TapSpot(game, step));
    EXPECT_FALSE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial)) << "and goes on after the tap";
    for (int i = 0; i < 60 && tutorial->Running(); ++i) game.RunFrames(1);
    EXPECT_FALSE(tutorial->Running());

    // The aim button slides in as it does for a party operating an airship.
    engine::GameObject* aimObject = main->Find("RopeAimButton");
    ASSERT_NE(aimObject, nullptr);
    auto* aim = aimObject->GetComponent<TargetAimButton>();
    ASSERT_NE(aim, nullptr);
    aim->Show(nullptr, false, nullptr);
    step = NextWaiting(game);
    ASSERT_NE(step, nullptr) << "the aim button offers its lesson";
    EXPECT_TRUE(SpotOn(game, *aimObject));
    EXPECT_TRUE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial));
    ASSERT_TRUE(TapSpot(game, step));
    EXPECT_FALSE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial));
    for (int i = 0; i < 60 && tutorial->Running(); ++i) game.RunFrames(1);
    aim->Hide();
    game.RunFrames(30);
    aim->Show(nullptr, false, nullptr);
    EXPECT_TRUE(StaysQuiet(game, 60)) << "offered once";
}

// The quests tab points at the quest board's button; the boost cards' window at its summon
// button, and on its close back at the button that opens it.
TEST_F(ScreenTutorialsFlowTest, TheQuestsTabAndTheBoostCardsPointAtTheirButtons) {
    testsupport::PrepareStorePastQuestsUnlock(store, 100, 500);
    store.SetInt("TutorialEnabled", 1);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;
    ASSERT_NE(NextWaiting(game), nullptr);
    ASSERT_TRUE(testsupport::TapThroughTutorial(game));
    auto expectStep = [&](const char* target) {
        SCOPED_TRACE(target);
        TutorialEntry* step = NextWaiting(game);
        ASSERT_NE(step, nullptr);
        EXPECT_TRUE(SpotOn(game, target));
        ASSERT_TRUE(TapSpot(game, step));
        for (int i = 0; i < 60 && tutorial->Running(); ++i) game.RunFrames(1);
        EXPECT_FALSE(tutorial->Running());
    };
    ASSERT_TRUE(game.runner().Tap(*ButtonNamed("Tab1")));
    expectStep("QuestsButton");
    if (HasFatalFailure()) return;
    game.RunFrames(20);
    ASSERT_TRUE(game.runner().Tap(*ButtonNamed("BoostCardsButton")));
    expectStep("Summon1xButton");
    if (HasFatalFailure()) return;
    MenuWindow* cards = main->Find("BoostCards")->GetComponent<MenuWindow>();
    ASSERT_TRUE(cards && cards->IsShown());
    ASSERT_TRUE(game.runner().Tap(*cards->CloseButton));
    expectStep("BoostCardsButton");
    if (HasFatalFailure()) return;
    EXPECT_FALSE(cards->IsShown());
    for (int index : {13, 14, 15}) EXPECT_EQ(Flag(index), 1) << "sequence " << index;
}

// On a fresh store the first location goes on after its opening talk while its lesson still
// waits for the enemy: that moment does not start its own step over the lesson, which goes on
// to wait for its tap, and the level's step is left for a later level.
TEST_F(ScreenTutorialsFlowTest, TheLevelGoingOnDuringTheFirstLessonLeavesTheLessonItsTaps) {
    HeadlessGame game(store, 5);
    game.tutorial = true;
    game.Start();
    TutorialEntry* step = nullptr;
    for (int frame = 0; frame < 60 * 90 && !step; ++frame) {
        game.RunFrames(1);
        tutorial = TutorialManager_BM::instance;
        if (Dialog_BM* dialog = Globals_BM::dialogScript; dialog && dialog->IsShowing() && dialog->AllScreenButton->interactable)
            game.runner().Tap(*dialog->AllScreenButton);
        if (tutorial) step = Waiting();
    }
    ASSERT_NE(step, nullptr);
    EXPECT_NE(dynamic_cast<TutorialEntry_01_first_ability*>(step), nullptr) << "the lesson is the step that waits";
    EXPECT_EQ(tutorial->ActualSequence->Index, 1);
    EXPECT_EQ(Flag(17), 0) << "the level's going on started nothing of its own";
    ASSERT_TRUE(TapSpot(game, step));
}

}  // namespace
