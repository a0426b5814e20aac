// The first location's tutorial at the window (Xvfb in CI), on a fresh store, by mouse clicks
// only: the lesson points at the hero's ability button, waits for the click there while the
// battle stands still, resumes it and does not come again after a restart; a skip leaves a
// level and a loot window that take clicks. The step is saved as a picture for a look (kept
// in BM_KEEP_SCREENSHOTS when it names a folder).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "WindowGameTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"

namespace {

// Both tests start a game with its tutorial switched on, click dialogs away until the lesson waits
// for a tap, and then part ways: one clicks the highlighted spot, the other the skip button. Each
// goes on through the level to the loot window and the menu. The first then builds a second game
// on the fixture's store to see what was remembered. Waiting is done by conditions checked between
// frames, and some of these conditions click as well. The helpers share the last computed screen
// layout, and their fatal failures return only to the caller.
class TutorialInWindowTest : public testsupport::WindowGameTest {
protected:
    // The flag is set between building the game and Start, so that it is already in place when the
    // game starts.
    void Begin(std::uint64_t seed) {
        StartGame(seed);
        game->tutorial = true;
        game->Start();
    }
    // Clicks the dialog lines away; true once the lesson waits for its click.
    TutorialEntry_01_first_ability* UntilTheLessonWaits() {
        TutorialEntry_01_first_ability* lesson = nullptr;
        // The result is ignored because the return below checks again. The condition itself
        // clicks, and every Click runs two frames, so more frames can pass than the 5400 of the
        // limit.
        FramesUntil(
            [&] {
                ClickDialog();
                TutorialManager_BM* tutorial = TutorialManager_BM::instance;
                // Looked up afresh on each pass: there may be no manager or sequence yet, and the
                // cast gives null while another kind of entry is active.
                lesson = tutorial && tutorial->ActualSequence
                             ? dynamic_cast<TutorialEntry_01_first_ability*>(tutorial->ActualSequence->ActualEntry())
                             : nullptr;
                return lesson && lesson->WaitingForTap();
            },
            60 * 90);
        // When the limit runs out, lesson may point at an entry that is not waiting yet, so that
        // case is turned into null too.
        return lesson && lesson->WaitingForTap() ? lesson : nullptr;
    }
    // Does nothing unless a dialog is showing and its button is interactable, which lets the
    // waiting loops call it on every pass.
    void ClickDialog() {
        Dialog_BM* dialog = Globals_BM::dialogScript;
        if (dialog && dialog->IsShowing() && dialog->AllScreenButton->interactable) Click(*dialog->AllScreenButton);
    }
    // The returned pointer leads into the layout member, and the next call replaces that vector.
    // Copy the rectangle first if it is needed after another call. Null means the object is not
    // laid out on the screen.
    const engine::UiElement* Laid(const engine::GameObject& object) {
        layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
        for (const engine::UiElement& e : layout)
            if (e.object == &object) return &e;
        return nullptr;
    }
    // Clicks through the level to its loot window and on to the menu.
    void PlayToMenu() {
        engine::GameObject* root = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("LevelFinished");
        ASSERT_NE(root, nullptr);
        MenuWindow* window = root->GetComponent<MenuWindow>();
        // Dialogs can come up during the battle, so they are clicked away on each pass while the
        // level plays itself out, for up to 9000 counted frames.
        ASSERT_TRUE(FramesUntil(
            [&] {
                ClickDialog();
                return window->IsShown() && window->CloseButton->interactable;
            },
            60 * 150))
            << "the loot window opens";
        Click(*window->CloseButton);
        ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 900))
            << "its close takes the game to the menu";
    }
    // Signed distance along x from the lesson's character to the first enemy: an enemy at 7.5 and
    // a character at 2 give 5.5. The enemy collection must not be empty, since front() on an empty
    // one is undefined.
    static float Gap(const TutorialEntry_01_first_ability& lesson) {
        return lesson.ActiveEnemies->Collection.front()->transform().position().x -
               lesson.Character_BM->transform().position().x;
    }

    // Kept as a member so that the pointer from Laid outlives the call.
    std::vector<engine::UiElement> layout;
};

TEST_F(TutorialInWindowTest, TheLessonPointsAtTheAbilityWaitsForItsClickAndDoesNotComeAgainAfterARestart) {
    if (!Ready()) return;
    Begin(5);
    TutorialEntry_01_first_ability* lesson = UntilTheLessonWaits();
    ASSERT_NE(lesson, nullptr) << "the first location's lesson waits for its click";
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    AbilityButton_BM* ability = InGameMenu_BM::instance->AbilityButtonHero1;

    const engine::UiElement* target = Laid(ability->FireButton->gameObject());
    ASSERT_NE(target, nullptr);
    // A copy, because the next Laid call overwrites the element that target points at.
    const engine::ScreenRect abilityRect = target->rect;
    const engine::UiElement* spot = Laid(tutorial->MainButton->gameObject());
    ASSERT_NE(spot, nullptr);
    // Only the centre of the spot has to fall inside the ability button, so the two may differ in
    // size.
    EXPECT_TRUE(abilityRect.Contains({spot->rect.x + spot->rect.w / 2, spot->rect.y + spot->rect.h / 2}))
        << "the highlighted spot is the ability button";
    const engine::UiElement* message = Laid(tutorial->MessageText->gameObject());
    ASSERT_NE(message, nullptr) << "the message box is shown";
    // The message's left edge must lie right of the button's middle: for a button at x 100 with
    // width 80, beyond 140.
    EXPECT_GT(message->rect.x, abilityRect.x + abilityRect.w * 0.5f) << "beside the button, to its right";

    // A click anywhere else is caught by the dimmed screen; the battle stands still.
    const float gap = Gap(*lesson);
    Frames(90);
    EXPECT_TRUE(lesson->WaitingForTap());
    // An unchanged gap alone would also fit two figures moving in step, so the time coefficient is
    // checked as well.
    EXPECT_FLOAT_EQ(Gap(*lesson), gap);
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 0.0f);

    backend->Render(game->engine().scenes());
    const char* keep = std::getenv("BM_KEEP_SCREENSHOTS");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    const std::filesystem::path picture = folder / "tutorial_step.png";
    ASSERT_TRUE(backend->SaveScreenshot(game->engine().scenes(), picture.string()));
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    if (!keep) std::filesystem::remove(picture);

    Click(*tutorial->MainButton);
    // Ten frames are enough of a margin, since Click has already run two frames after the mouse
    // events.
    ASSERT_TRUE(FramesUntil([&] { return !lesson->WaitingForTap(); }, 10)) << "the click reached the lesson";
    EXPECT_FALSE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial));
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 1.0f);
    EXPECT_TRUE(FramesUntil([&] { return ability->CountdownsStarted() > 0; }, 240)) << "the ability fired";
    EXPECT_TRUE(FramesUntil([&] { return !tutorial->Running(); }, 120));
    PlayToMenu();
    // An assertion that fails in PlayToMenu leaves only that helper, so the test has to stop here
    // by itself before it restarts the game.
    if (HasFatalFailure()) return;

    // A restart on the same store: the next location plays without the lesson.
    game.reset();
    // The old game is already destroyed at this point. Otherwise StartGame would build the new one
    // while the old one still existed. Pointers taken from the first game are dead now, so the
    // manager is fetched again below.
    Begin(6);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 1800));
    PlayButtonController_BM* gate = PlayButtonController_BM::instance;
    ASSERT_TRUE(FramesUntil([&] { return gate->PlayButtonShown() && gate->PlayButtonMain->interactable; }, 600));
    // The menu's step after the first location comes first: clicked on its spot.
    TutorialManager_BM* menuStep = TutorialManager_BM::instance;
    ASSERT_TRUE(FramesUntil([&] { return menuStep->MainButton->interactable && menuStep->MainButton->gameObject().activeInHierarchy(); }, 300));
    Click(*menuStep->MainButton);
    ASSERT_TRUE(FramesUntil([&] { return !menuStep->Running(); }, 120));
    Click(*gate->PlayButtonMain);
    GameAssets& assets = game->runner().assets();
    ASSERT_TRUE(FramesUntil(
        [&] {
            ClickDialog();
            // The eight-second style watch below only means something once the battle is on and
            // enemies are present, so both are awaited.
            return Globals::ActualGameState == GAME_STATE::GAME_ON && !assets.activeEnemies->Collection.empty();
        },
        60 * 60));
    bool shown = false;
    // Watches 480 passes without stopping early. The flag latches, so a tutorial that ran for a
    // single observed frame would still be caught.
    for (int i = 0; i < 60 * 8; ++i) {
        Frame();
        ClickDialog();
        shown = shown || TutorialManager_BM::instance->Running();
    }
    EXPECT_FALSE(shown) << "shown once, remembered across the restart";
    EXPECT_FALSE(Globals::InGameTime->IsHeld(CustomTime::HoldTutorial));
}

TEST_F(TutorialInWindowTest, SkippingTheLessonLeavesALevelAndALootWindowThatTakeClicks) {
    if (!Ready()) return;
    Begin(5);
    TutorialEntry_01_first_ability* lesson = UntilTheLessonWaits();
    ASSERT_NE(lesson, nullptr);
    TutorialManager_BM* tutorial = TutorialManager_BM::instance;
    Click(*tutorial->SkipTutorialButton);
    ASSERT_TRUE(FramesUntil([&] { return !tutorial->Running(); }, 10)) << "the skip ends the tutorial";
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 1.0f);
    // Skipping does more than end the running sequence: it also switches the tutorial off in the
    // game's stats.
    EXPECT_FALSE(Globals::GameStatsOrCreate().TutorialEnabled);
    // The screen is not left dimmed: the pause button takes a click, and so does its dialog.
    InGameMenu_BM* menu = InGameMenu_BM::instance;
    engine::GameObject* pauseObject = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("PauseButton");
    ASSERT_NE(pauseObject, nullptr);
    auto* pause = pauseObject->GetComponent<engine::Button>();
    // The button must be both interactable and active in the hierarchy before it is clicked.
    ASSERT_TRUE(FramesUntil([&] { return pause->interactable && pauseObject->activeInHierarchy(); }, 300));
    Click(*pause);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_PAUSED; }, 60));
    MenuWindow* pauseWindow = menu->PauseGameDialog->MenuWindow;
    ASSERT_TRUE(FramesUntil([&] { return pauseWindow->CloseButton->interactable; }, 120));
    Click(*pauseWindow->CloseButton);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 120));
    // Playing on to the menu shows that the battle still finishes after the skip and that the loot
    // window's close button takes its click.
    PlayToMenu();
}

}  // namespace
