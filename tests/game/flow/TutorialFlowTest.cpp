// The first location's tutorial in the whole game, headless, on a fresh store: the hero's
// lines, the battle stopped as the first enemy comes near, the highlight on the hero's ability
// button, and the tap or the skip that gives the battle back. The autopilot plays through it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/InventoryController_BM.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/UI/TapManager_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenLayout.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/TutorialTaps.h"
#include "support/WholeGameTest.h"
#include "tools/Autopilot.h"

namespace {

using testsupport::HeadlessGame;

// Brings a fresh game to the moment the first lesson holds the battle, then measures what the
// player would see and reach: the gap to the enemy, where an element lies on the screen, whether
// the ability fired. Tests tap through the runner, as a player would, and then let frames run
// until the effect shows, with a bound on each wait so that a stuck game fails instead of hanging.
// The lesson, its manager and the clock are read from the live game, so they are valid only while
// that HeadlessGame stands.
class TutorialFlowTest : public testsupport::WholeGameTest {
protected:
    // Plays from a fresh store, tapping the dialog lines, until the lesson waits for its tap.
    TutorialEntry_01_first_ability* UntilTheLessonWaits(HeadlessGame& game) {
        // The switch is set before Start, so the tutorial is on from the first frame.
        game.tutorial = true;
        game.Start();
        TutorialEntry_01_first_ability* lesson = nullptr;
        // 60 * 90 is 5400 frames, a minute and a half at 60 frames a second.
        for (int frame = 0; frame < 60 * 90; ++frame) {
            game.RunFrames(1);
            Dialog_BM* dialog = Globals_BM::dialogScript;
            // A dialog that is showing but whose button is not yet interactable is left for a
            // later frame. The line is noted before the tap, since the tap may change the shown
            // text.
            if (dialog && dialog->IsShowing() && dialog->AllScreenButton->interactable) {
                lines.push_back(dialog->ShownText());
                game.runner().Tap(*dialog->AllScreenButton);
            }
            TutorialManager_BM* tutorial = TutorialManager_BM::instance;
            // The manager or its sequence may not be there yet in the early frames; that is no
            // failure, only a reason to run another.
            if (!tutorial || !tutorial->ActualSequence) continue;
            // The cast gives null for no entry and for an entry of another kind, so a different
            // lesson does not end the wait.
            lesson = dynamic_cast<TutorialEntry_01_first_ability*>(tutorial->ActualSequence->ActualEntry());
            if (lesson && lesson->WaitingForTap()) return lesson;
        }
        // Null means the frames ran out, and the tests assert on it before they use the lesson.
        return nullptr;
    }
    // Measured along x only and signed: an enemy at 5 and a hero at 2 give 3, and an enemy past
    // the hero gives a negative gap. The collection must hold an enemy, because front() is read
    // unchecked.
    static float GapToFirstEnemy(const TutorialEntry_01_first_ability& lesson) {
        return lesson.ActiveEnemies->Collection.front()->transform().position().x -
               lesson.Character_BM->transform().position().x;
    }
    static engine::Vec2 Centre(const engine::UiElement& e) { return {e.rect.x + e.rect.w / 2, e.rect.y + e.rect.h / 2}; }
    // The whole screen is laid out anew on each call, so the answer fits the current frame. The
    // returned pointer leads into a static list that the next call replaces: copy the rect before
    // asking for a second element. Null means the object is not in the layout.
    static const engine::UiElement* Laid(HeadlessGame& game, const engine::GameObject& object) {
        static std::vector<engine::UiElement> layout;
        layout = engine::LayoutScreen(game.engine().scenes(), engine::Backend::Current().screenSize());
        for (const engine::UiElement& e : layout)
            if (e.object == &object) return &e;
        return nullptr;
    }
    // Frames until the hero's ability button has started its countdown (the ability fired).
    static bool UntilFired(HeadlessGame& game, const AbilityButton_BM& button) {
        // The loop ends at once if a countdown was started earlier, so the result proves a new
        // shot only where the count was zero beforehand.
        for (int i = 0; i < 240 && button.CountdownsStarted() == 0; ++i) game.RunFrames(1);
        return button.CountdownsStarted() > 0;
    }

    std::vector<std::string> lines;  // every dialog line tapped away, in order
};

TEST_F(TutorialFlowTest, TheLessonStopsTheBattleNearTheFirstEnemyAndItsTapGivesTheClockBackAndFires) {
    HeadlessGame game(store, 5);
    TutorialEntry_01_first_ability* lesson = UntilTheLessonWaits(game);
    ASSERT_NE(lesson, nullptr) << "the first location's lesson waits for its tap";
    ASSERT_GE(lines.size(), 2u);
    // Two lines were required above because size() is unsigned and size() - 2 would wrap round on
    // a shorter list. Only the last two are compared, which leaves room for other lines before
    // them.
    EXPECT_EQ(lines[lines.size() - 2], LocalizationManager::Localize("Tutorial_01_01")) << "the hero's lines came first";
    EXPECT_EQ(lines.back(), LocalizationManager::Localize("Tutorial_01_02"));
    ASSERT_NE(lesson->Character_BM, nullptr);
    EXPECT_LT(GapToFirstEnemy(*lesson), TutorialEntry_01_first_ability::StopDistance);
    EXPECT_TRUE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial));
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 0.0f);
    EXPECT_FALSE(InGameMenu_BM::instance->TapManager->Armed()) << "the back key waits too";

    // The highlight sits on the hero's ability button, and the tap there reaches the tutorial.
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    AbilityButton_BM* ability = InGameMenu_BM::instance->AbilityButtonHero1;
    const engine::UiElement* target = Laid(game, ability->FireButton->gameObject());
    ASSERT_NE(target, nullptr);
    // Copied, because the next call to Laid replaces the list that target points into.
    const engine::ScreenRect abilityRect = target->rect;
    const engine::UiElement* spot = Laid(game, tutorial->MainButton->gameObject());
    ASSERT_NE(spot, nullptr);
    // The centre is enough here: the spot may be larger or smaller than the button, yet a tap on
    // its middle still falls on the button.
    EXPECT_TRUE(abilityRect.Contains(Centre(*spot))) << "the spot lies on the ability button";

    // The battle stands still while it waits.
    const float gap = GapToFirstEnemy(*lesson);
    // Two seconds' worth of frames, in which a running battle would have changed the gap.
    game.RunFrames(120);
    EXPECT_FLOAT_EQ(GapToFirstEnemy(*lesson), gap);
    // This zero is what lets UntilFired prove later that the tap set the ability off.
    EXPECT_EQ(ability->CountdownsStarted(), 0);

    // A slowing spell held meanwhile stays once the tutorial gives the clock back.
    Globals::InGameTime->Hold(CustomTime::HoldTimeDistortion, 0.5f);
    ASSERT_TRUE(game.runner().Tap(*tutorial->MainButton));
    EXPECT_FALSE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial));
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 0.5f) << "not back to full pace";
    EXPECT_TRUE(InGameMenu_BM::instance->TapManager->Armed());
    EXPECT_TRUE(UntilFired(game, *ability)) << "the tap fired the hero's ability";
    Globals::InGameTime->Release(CustomTime::HoldTimeDistortion);
    // The sequence may need some frames after the tap to wind up, so its end is waited for and
    // then asserted.
    for (int i = 0; i < 120 && tutorial->Running(); ++i) game.RunFrames(1);
    EXPECT_FALSE(tutorial->Running());
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 1.0f);
}

TEST_F(TutorialFlowTest, APauseDuringTheLessonCanBeLeftAndTheLessonWaitsOnUnderIt) {
    HeadlessGame game(store, 5);
    TutorialEntry_01_first_ability* lesson = UntilTheLessonWaits(game);
    ASSERT_NE(lesson, nullptr);
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    InGameMenu_BM* menu = InGameMenu_BM::instance;
    // The call stands in for the window's own event, which a headless run does not get from a real
    // window.
    menu->FocusChanged(false);  // the window lost the focus
    // The pause dialog is not ready to be tapped in the frame it opens, so the test waits for its
    // button to become interactable.
    for (int i = 0; i < 120 && !menu->PauseGameDialog->MenuWindow->CloseButton->interactable; ++i) game.RunFrames(1);
    ASSERT_EQ(Globals::ActualGameState, GAME_STATE::GAME_PAUSED);
    ASSERT_TRUE(game.runner().Tap(*menu->PauseGameDialog->MenuWindow->CloseButton))
        << "the pause dialog's continue is not under the tutorial's dimmed screen";
    for (int i = 0; i < 120 && Globals::ActualGameState != GAME_STATE::GAME_ON; ++i) game.RunFrames(1);
    ASSERT_EQ(Globals::ActualGameState, GAME_STATE::GAME_ON);
    // Half a second more, so that a lesson or a hold that fell away shortly after the pause would
    // show in the checks.
    game.RunFrames(30);
    EXPECT_TRUE(lesson->WaitingForTap()) << "the lesson is back, waiting";
    // Leaving the pause must not free the clock on its own: the game state is back to GAME_ON,
    // while the tutorial's hold keeps the coefficient at 0.
    EXPECT_TRUE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial)) << "and the battle still stopped";
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 0.0f);
    ASSERT_TRUE(game.runner().Tap(*tutorial->MainButton));
    // No other hold is left this time, so the clock goes straight to full pace.
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 1.0f);
}

TEST_F(TutorialFlowTest, ASkipInTheLessonResumesTheBattleFiresTheAbilityAndLeavesAPlayableLevel) {
    HeadlessGame game(store, 5);
    TutorialEntry_01_first_ability* lesson = UntilTheLessonWaits(game);
    ASSERT_NE(lesson, nullptr);
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    ASSERT_TRUE(game.runner().Tap(*tutorial->SkipTutorialButton)) << "the skip button is out and reachable";
    EXPECT_FALSE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial));
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 1.0f);
    EXPECT_FALSE(tutorial->Running());
    // The default of -1 tells a value that was never written from a stored 0.
    EXPECT_EQ(store.GetInt("TutorialEnabled", -1), 0);
    AbilityButton_BM* ability = InGameMenu_BM::instance->AbilityButtonHero1;
    EXPECT_TRUE(UntilFired(game, *ability)) << "a skip still fires the ability";

    // Nothing of the tutorial is left over the level: its buttons are reached by a tap again.
    game.RunFrames(30);
    EXPECT_FALSE(tutorial->FaderImage->gameObject().activeInHierarchy());
    engine::Button* pause = nullptr;
    // The button is looked up again in each of up to 300 frames and taken only when it is both
    // interactable and active, since the level may bring it out some time after the skip.
    for (int i = 0; i < 300 && !pause; ++i) {
        game.RunFrames(1);
        engine::GameObject* object = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("PauseButton");
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button && button->interactable && button->gameObject().activeInHierarchy()) pause = button;
    }
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(game.runner().Tap(*pause)) << "the pause button takes the tap";
    // The tap and the change of state need not fall in the same frame, so up to 30 are allowed.
    for (int i = 0; i < 30 && Globals::ActualGameState != GAME_STATE::GAME_PAUSED; ++i) game.RunFrames(1);
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::GAME_PAUSED);
}

TEST_F(TutorialFlowTest, TheAutopilotTapsTheLessonAndWinsTheFirstLocation) {
    HeadlessGame game(store, 5);
    game.tutorial = true;
    Autopilot pilot(game.runner(), 1);
    game.Start();
    // 60 * 60 * 4 is 14400 frames, four minutes at 60 a second.
    ASSERT_TRUE(pilot.Run(60 * 60 * 4)) << "the run finished within its frames";
    EXPECT_EQ(pilot.locationsWon(), 1);
    EXPECT_EQ(Globals::GameStatsOrCreate().TutorialSequencesFinished.at(0), 1) << "the lesson was shown";
    // A skip would also end the lesson but switches the tutorial off, as the test before shows, so
    // this flag tells the two apart.
    EXPECT_TRUE(Globals::GameStatsOrCreate().TutorialEnabled) << "and tapped through, not skipped";
}

TEST_F(TutorialFlowTest, TheFirstLookIntoTheInventoryPointsAtTheFirstItemThenAtTheCloseButtonWhichCloses) {
    HeadlessGame game(store, 5);
    game.tutorial = true;
    {
        // The pilot lives only in this block; after it the test does all the tapping itself.
        Autopilot pilot(game.runner(), 1);
        game.Start();
        ASSERT_TRUE(pilot.Run(60 * 60 * 4));
        ASSERT_EQ(pilot.locationsWon(), 1);
    }
    game.RunFrames(60);
    // A menu lesson still running would be the active sequence, and the waiting check below would
    // take it for the inventory's.
    ASSERT_TRUE(testsupport::TapThroughTutorial(game)) << "the menu's lesson after the first location comes first";
    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    MenuWindow* window = main->Find("InventoryWindow")->GetComponent<MenuWindow>();
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    ASSERT_TRUE(game.runner().Tap(*main->Find("InventoryButton")->GetComponent<engine::Button>()));
    // Reads the manager afresh on each call and gives the entry only while it waits for a tap; no
    // sequence, no entry and an entry still busy all come out as null.
    auto waiting = [&] {
        TutorialEntry* entry = tutorial->ActualSequence ? tutorial->ActualSequence->ActualEntry() : nullptr;
        return entry && entry->WaitingForTap() ? entry : nullptr;
    };
    // True when the middle of the spot lies inside the target. The target's rect is copied before
    // the second layout, which replaces the first; an element missing from the layout counts as
    // false.
    auto spotOn = [&](const engine::GameObject& target) {
        const engine::UiElement* at = Laid(game, target);
        if (!at) return false;
        const engine::ScreenRect rect = at->rect;
        const engine::UiElement* spot = Laid(game, tutorial->MainButton->gameObject());
        return spot && rect.Contains(Centre(*spot));
    };
    for (int i = 0; i < 300 && !waiting(); ++i) game.RunFrames(1);
    TutorialEntry* first = waiting();
    ASSERT_NE(first, nullptr) << "the inventory's sequence waits for its tap";
    ScrollViewController* list = window->GetComponent<InventoryController_BM>()->ScrollViewController;
    ASSERT_FALSE(list->InventorySlots.empty());
    EXPECT_TRUE(spotOn(list->InventorySlots.front()->gameObject())) << "on the first item";
    ASSERT_TRUE(game.runner().Tap(*tutorial->MainButton));
    // Right after the tap the first entry may still be waiting, or none may be, so the loop runs
    // on until a different one waits. The old pointer is only compared here.
    for (int i = 0; i < 300 && (!waiting() || waiting() == first); ++i) game.RunFrames(1);
    ASSERT_NE(waiting(), nullptr);
    EXPECT_TRUE(spotOn(window->CloseButton->gameObject())) << "then on the close button";
    // The window must still be open now, or its closing after the next tap would prove nothing.
    EXPECT_TRUE(window->IsShown());
    ASSERT_TRUE(game.runner().Tap(*tutorial->MainButton));
    // Runs while either is still true, because the window and the sequence may finish in different
    // frames.
    for (int i = 0; i < 120 && (window->IsShown() || tutorial->Running()); ++i) game.RunFrames(1);
    EXPECT_FALSE(window->IsShown()) << "the spot on the close button closed the window";
    EXPECT_FALSE(tutorial->Running());
    EXPECT_EQ(Globals::GameStatsOrCreate().TutorialSequencesFinished.at(1), 1);
    // Opened again, it shows nothing.
    ASSERT_TRUE(game.runner().Tap(*main->Find("InventoryButton")->GetComponent<engine::Button>()));
    // Long enough for a sequence to begin if it were going to; checked at once, its absence would
    // mean little.
    game.RunFrames(120);
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(tutorial->Running());
}

}  // namespace
