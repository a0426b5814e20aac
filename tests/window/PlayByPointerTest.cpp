// A person at the window (Xvfb in CI): the real game on a fresh store, driven only by mouse
// presses and keys put into SDL's own event queue, which the window backend hands to the
// layout and the pointer dispatch exactly as it does a player's. The first location is played
// through its dialog and fight to the loot window, the loot window's continue credits what it
// listed and the menu returns; Escape pauses and resumes, and a focus loss leaves a pause the
// player can leave.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/LevelFinished_BM.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/UI/TapManager_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/SdlEvents.h"
#include "support/WholeGameTest.h"
#include "WindowGameTest.h"

namespace {

class PlayByPointerTest : public testsupport::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        if (Ready()) StartGame(5);
    }

    // A left click at the button's centre on the screen as it is laid out now; the press and
    // the release reach the game with the next frame's events.
    void Click(const engine::Button& button) {
        const auto layout = engine::LayoutScreen(game->engine().scenes(), backend->screenSize());
        const engine::UiElement* at = nullptr;
        for (const auto& e : layout)
            if (e.object == &button.gameObject()) at = &e;
        ASSERT_NE(at, nullptr) << button.gameObject().name() << " is not on the screen";
        ASSERT_GT(at->rect.w * at->rect.h, 0) << button.gameObject().name() << " has no size";
        const int x = static_cast<int>(at->rect.x + at->rect.w / 2), y = static_cast<int>(at->rect.y + at->rect.h / 2);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            ASSERT_TRUE(testsupport::PushMouse(backend->window(), type, x, y)) << SDL_GetError();
    }
    // Clicks through the level's lines and fight to its loot window, then its continue, until
    // the main menu is back.
    void PlayToMenu() {
        engine::GameObject* root = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("LevelFinished");
        ASSERT_NE(root, nullptr);
        MenuWindow* window = root->GetComponent<MenuWindow>();
        ASSERT_TRUE(FramesUntil(
            [&] {
                Dialog_BM* dialog = Globals_BM::dialogScript;
                if (dialog && dialog->IsShowing() && dialog->AllScreenButton->interactable) Click(*dialog->AllScreenButton);
                return window->IsShown() && window->CloseButton->interactable;
            },
            9000))
            << "the loot window opens";
        Click(*window->CloseButton);
        ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 900));
    }
    void Escape() { ASSERT_TRUE(testsupport::PushKey(backend->window(), SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)); }
    void Focus(bool gained) { ASSERT_TRUE(testsupport::PushFocus(backend->window(), gained)); }

};

TEST_F(PlayByPointerTest, AFreshStorePlaysTheFirstLocationToTheMenuByClicksAndKeys) {
    game->Start();
    Dialog_BM* dialog = nullptr;
    // The first start enters the first location at once; its opening lines are clicked through.
    ASSERT_TRUE(FramesUntil([&] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 1200));
    dialog = Globals_BM::dialogScript;
    ASSERT_NE(dialog, nullptr);
    InGameMenu_BM* menu = InGameMenu_BM::instance;
    ASSERT_NE(menu, nullptr);
    int lines = 0;
    const bool playing = FramesUntil(
        [&] {
            if (dialog->IsShowing() && dialog->AllScreenButton->interactable) {
                Click(*dialog->AllScreenButton);
                ++lines;
            }
            return menu->PauseButtonShown && Globals::ActualGameState == GAME_STATE::GAME_ON;
        },
        3000);
    ASSERT_TRUE(playing) << "the level's menu comes out after " << lines << " dialog lines";
    for (int i = 0; i < 40; ++i) Frame();  // the pause button slides in

    // Escape mid-fight pauses; Escape again continues.
    Escape();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_PAUSED; }, 10));
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 0.0f);
    MenuWindow* pause = menu->PauseGameDialog->MenuWindow;
    ASSERT_TRUE(FramesUntil([&] { return pause->CloseButton->interactable; }, 120)) << "the pause dialog opens";
    Escape();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 120)) << "Escape continues";
    EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 1.0f);

    // A focus loss and regain pauses; the dialog's Continue, clicked, resumes.
    ASSERT_TRUE(FramesUntil([&] { return menu->TapManager->Armed(); }, 120));
    Focus(false);
    Focus(true);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_PAUSED; }, 10));
    ASSERT_TRUE(FramesUntil([&] { return pause->CloseButton->interactable; }, 120));
    Click(*pause->CloseButton);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 120)) << "Continue resumes";

    // The party fights its wave; the loot window lists what it gathered.
    LevelFinished_BM* loot = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)
                                 ->Find("LevelFinished")
                                 ->GetComponent<LevelFinished_BM>();
    ASSERT_NE(loot, nullptr);
    MenuWindow* window = loot->MenuWindow;
    // The closing encounter's lines are clicked through too.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (dialog->IsShowing() && dialog->AllScreenButton->interactable) Click(*dialog->AllScreenButton);
            return window->IsShown() && window->CloseButton->interactable;
        },
        6000))
        << "the loot window opens";
    std::map<const IndexedItem*, int> expected;
    for (const ProcessedIndexedItem& held : game->runner().assets().inGameStatistics->CollectedValuables)
        if (held.IndexedItem && held.Quantity > 0) expected[held.IndexedItem] += held.Quantity;
    ASSERT_FALSE(expected.empty()) << "the first location yields loot";
    for (auto& [item, quantity] : expected) quantity += item->Holding();

    Click(*window->CloseButton);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::MAIN_MENU; }, 900)) << "the menu returns";
    for (const auto& [item, holding] : expected) EXPECT_EQ(item->Holding(), holding) << "credited what was listed";
}

// The main menu by pointer: after the first location the play button names the next one and
// starts it; the back key opens the quit dialog (and closes it again), and quitting from it
// ends the run with the progress kept for the next start.
TEST_F(PlayByPointerTest, TheMainMenuStartsTheNextLocationAndTheQuitDialogEndsTheRun) {
    game->Start();
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 1200));
    PlayToMenu();
    if (HasFatalFailure()) return;

    PlayButtonController_BM* gate = PlayButtonController_BM::instance;
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return gate->PlayButtonShown(); }, 600)) << "the gate lets the party play";
    Location_BM* next = Globals_BM::GetNextLocationMainStory();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->Index, 2);
    engine::Scene* main = game->engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    auto* menu = main->Find("MainMenu")->GetComponent<MenuManager_BM>();
    ASSERT_NE(menu->PlayButtonText, nullptr);
    EXPECT_EQ(menu->PlayButtonText->text, next->LocalisedName());

    // The back key opens the quit dialog; on the dialog it closes it again, and nothing else opens.
    MenuWindow* quit = menu->QuitGameDialog;
    Escape();
    ASSERT_TRUE(FramesUntil([&] { return quit->IsShown() && quit->CloseButton->interactable; }, 120));
    Escape();
    ASSERT_TRUE(FramesUntil([&] { return !quit->IsShown(); }, 120)) << "the back key leaves the dialog";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(quit->IsShown()) << "closing it does not open it again";
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);

    Click(*gate->PlayButtonMain);
    ASSERT_TRUE(FramesUntil([] { return Globals::ActualGameState == GAME_STATE::GAME_ON; }, 600));
    ASSERT_NE(Globals_BM::ActualLocation(), nullptr);
    EXPECT_EQ(Globals_BM::ActualLocation()->Index, 2) << "the play button starts the location it names";
    PlayToMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FramesUntil([&] { return gate->PlayButtonShown(); }, 600)) << "the menu is up again";

    Escape();
    ASSERT_TRUE(FramesUntil([&] { return quit->IsShown() && quit->CloseButton->interactable; }, 120));
    engine::GameObject* quitButton = main->Find("QuitButton");
    ASSERT_NE(quitButton, nullptr);
    const int flushes = store.FlushCount();
    Click(*quitButton->GetComponent<engine::Button>());
    ASSERT_TRUE(FramesUntil([&] { return game->engine().quitRequested(); }, 10)) << "Quit ends the run";
    EXPECT_GT(store.FlushCount(), flushes);

    // The next start opens the menu with the third location next.
    game.reset();
    testsupport::ResetAllStatics();
    engine::WallClock::SetCurrent(&clock);
    engine::Backend::SetCurrent(backend.get());
    engine::AudioOutput::SetCurrent(backend.get());
    game = std::make_unique<testsupport::HeadlessGame>(store, 6);
    game->Start();
    ASSERT_TRUE(game->RunUntilState(GAME_STATE::MAIN_MENU, 1200));
    ASSERT_NE(Globals_BM::GetNextLocationMainStory(), nullptr);
    EXPECT_EQ(Globals_BM::GetNextLocationMainStory()->Index, 3);
}

}  // namespace
