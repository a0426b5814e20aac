// The in-level menu's pause: the clock, the channels, the back key and the loss of focus;
// the wave banner; the pause dialog's sound switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/UI/TapManager_BM.h"
#include "engine/core/AppNotices.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

using Names = std::vector<std::string>;

// Holds an in-level menu with its pause button, pause dialog and wave banner, and listens to the
// pause, unpause and return events. Each event heard is written to log with the clock's reading at
// that moment, so one comparison checks which events came, in what order, and whether the clock
// had already changed.
class InGameMenu_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The memory store has to be in place before LoadAll, so that the stats are read from it
        // and no real preferences are touched.
        LoadSaveTools::SetStore(&store);
        Globals::GameStatsOrCreate().LoadAll();
        auto& r = engine::AssetRegistry::Instance();
        clock = r.Create<CustomTime>("InGameTime");
        Globals::InGameTime = clock;
        pause = r.Create<GameStateEvent>("PauseGameEvent");
        pause->GameState = GAME_STATE::GAME_PAUSED;
        unpause = r.Create<GameStateEvent>("UnpauseGameEvent");
        unpause->GameState = GAME_STATE::GAME_ON;
        toMenu = r.Create<GameEvent>("ReturnToMenuEvent");
        pauseListener.AddListener([this](GAME_STATE) { Note("pause"); });
        unpauseListener.AddListener([this](GAME_STATE) { Note("unpause"); });
        menuListener.AddListener([this] { Note("toMenu"); });
        // The listeners are registered before the scene exists, so an event raised while the menu
        // is being set up would show in the log too.
        pause->RegisterListener(&pauseListener);
        unpause->RegisterListener(&unpauseListener);
        toMenu->RegisterListener(&menuListener);
        LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Wave", "Wave!");

        engine.scenes().Register(0, "level", [this](engine::Scene& s) {
            engine::GameObject* root = s.CreateObject("InGameMenu");
            menu = root->AddComponent<InGameMenu_BM>();
            menu->TapManager = root->AddComponent<TapManager_BM>();
            menu->PauseGameEvent = pause;
            menu->UnpauseGameEvent = unpause;
            menu->ReturnToMenuEvent = toMenu;
            engine::GameObject* buttons = s.CreateObject("Buttons", &root->transform());
            menu->CanvasButtons = buttons->AddComponent<engine::Canvas>();
            engine::GameObject* pauseButton = s.CreateObject("PauseButton", &buttons->transform());
            menu->PauseButtonMove = pauseButton->AddComponent<RectTransformMove>();
            menu->PauseButtonMove->rt = pauseButton->AddComponent<engine::RectTransform>();
            menu->PauseButtonMove->Button = pauseButton->AddComponent<engine::Button>();
            // The button slides in from 100 to 0. The tests give this slide 30 frames, half a
            // second, in either direction.
            menu->PauseButtonMove->From = {0, 100};
            menu->PauseButtonMove->To = {0, 0};

            engine::GameObject* dialog = s.CreateObject("PauseDialog");
            window = dialog->AddComponent<MenuWindow>();
            window->Canvas = dialog->AddComponent<engine::Canvas>();
            window->rt = dialog->AddComponent<engine::RectTransform>();
            window->TitleText = s.CreateObject("Title", &dialog->transform())->AddComponent<engine::Text>();
            // This link ends a pause: the window reports that it has hidden, and the menu then
            // takes up the game again. Without it, Continue would close the dialog and no unpause
            // would follow.
            window->RunAfterHide.AddListener([this] { menu->AfterPauseGameDialogHide(); });
            dialogBM = dialog->AddComponent<PauseGame_BM>();
            dialogBM->MenuWindow = window;
            dialogBM->SoundsToggleButton = s.CreateObject("Sounds", &dialog->transform())->AddComponent<ToggleButton>();
            dialogBM->MusicToggleButton = s.CreateObject("Music", &dialog->transform())->AddComponent<ToggleButton>();
            // The switches reach the dialog through these handlers, which store a volume. That is
            // why merely showing the current setting must not raise them.
            dialogBM->SoundsToggleButton->OnValueChanged.AddListener([this](bool on) { dialogBM->SoundsToggle(on); });
            dialogBM->MusicToggleButton->OnValueChanged.AddListener([this](bool on) { dialogBM->MusicToggle(on); });
            menu->PauseGameDialog = dialogBM;

            engine::GameObject* banner = s.CreateObject("Banner");
            menu->ShowWaveNumber = true;
            menu->WaveNoCanvas = banner->AddComponent<engine::Canvas>();
            menu->WaveNoText = s.CreateObject("WaveText", &banner->transform())->AddComponent<engine::Text>();
            menu->WaveNoEffect = banner->AddComponent<ObjectFader>();
            menu->WaveNoEffect->FadedTexts = {menu->WaveNoText};
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        // Initialize needs the wired fields, so it comes after the load. The state is set to
        // GAME_ON last, as a loss of focus pauses in no other state tried here.
        menu->Initialize();
        engine.RunFrames(1);
        Globals::ActualGameState = GAME_STATE::GAME_ON;
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(clock->TimeCoef()).substr(0, 3));
    }
    // Sends the notice and then runs one frame, so that whatever the key set off has happened
    // before the test looks.
    void BackKey() {
        engine::AppNotices::BackKey().Notify();
        engine.Step();
    }
    // Takes the dialog's way out and not ReturnToMenu: the window hides, its after-hide event
    // fires and the menu unpauses, all within the one frame stepped here.
    void Continue() {
        menu->HidePauseGameDialog();
        engine.Step();
    }

    engine::Engine engine;
    engine::MemoryPreferences store;
    CustomTime* clock = nullptr;
    GameStateEvent* pause = nullptr;
    GameStateEvent* unpause = nullptr;
    GameEvent* toMenu = nullptr;
    GameStateResponseList pauseListener, unpauseListener;
    ResponseList<> menuListener;
    InGameMenu_BM* menu = nullptr;
    MenuWindow* window = nullptr;
    PauseGame_BM* dialogBM = nullptr;
    Names log;
};

TEST_F(InGameMenu_BMTest, PauseContinueAndPauseAgain) {
    menu->ShowAll();
    // Lets the button finish sliding in before the back key is expected to be armed.
    engine.RunFrames(30);
    ASSERT_TRUE(menu->TapManager->Armed());

    BackKey();
    // The clock already reads 0 when the pause is heard, and 1 again when the unpause is heard, so
    // listeners see the new time and not the old one.
    EXPECT_EQ(log, (Names{"pause@0.0"}));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Globals::ActualGameState, GAME_STATE::GAME_PAUSED);
    EXPECT_FALSE(menu->TapManager->Armed()) << "the back key does nothing while the dialog is open";
    BackKey();
    menu->ShowPauseGameDialog();  // the pause button under the dialog
    EXPECT_EQ(log, (Names{"pause@0.0"})) << "a second opening raises nothing";

    Continue();
    EXPECT_EQ(log, (Names{"pause@0.0", "unpause@1.0"}));
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(menu->TapManager->Armed()) << "armed again once continued";

    BackKey();
    EXPECT_TRUE(window->IsShown());
    Continue();
    // The second round has to match the first exactly; a hold left on the clock or a window still
    // counted as shown would turn up here or in the two checks below.
    EXPECT_EQ(log, (Names{"pause@0.0", "unpause@1.0", "pause@0.0", "unpause@1.0"}));
    EXPECT_FLOAT_EQ(clock->TimeCoef(), 1.0f);
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
}

TEST_F(InGameMenu_BMTest, TheBackKeyIsArmedOnlyWhileThePauseButtonIsOut) {
    BackKey();
    EXPECT_TRUE(log.empty()) << "no pause button yet";

    menu->ShowAll();
    // The flag and the canvas go on at once, before the slide has run a single frame. Going out is
    // different: the key is disarmed at once, but flag and canvas wait for the slide to end.
    EXPECT_TRUE(menu->PauseButtonShown);
    EXPECT_TRUE(menu->CanvasButtons->enabled());
    menu->HideAll();
    EXPECT_FALSE(menu->TapManager->Armed()) << "disarmed as soon as the button leaves";
    EXPECT_TRUE(menu->PauseButtonShown) << "out until its slide has ended";
    engine.RunFrames(30);
    EXPECT_FALSE(menu->PauseButtonShown);
    EXPECT_FALSE(menu->CanvasButtons->enabled());
    BackKey();
    EXPECT_TRUE(log.empty());

    // A pause that a loss of focus opened before the button was out arms nothing when it ends.
    engine::AppNotices::Focus().Notify(false);
    Continue();
    EXPECT_FALSE(menu->TapManager->Armed());
}

TEST_F(InGameMenu_BMTest, LosingTheFocusPausesOnlyDuringPlay) {
    menu->ShowAll();
    // The state is set by hand and the log is checked on every turn, so a pause raised in one
    // state cannot hide behind the next.
    for (GAME_STATE state : {GAME_STATE::MAIN_MENU, GAME_STATE::ENCOUNTER, GAME_STATE::GAME_PAUSED,
                             GAME_STATE::LEVEL_FINISHED}) {
        SCOPED_TRACE(static_cast<int>(state));
        Globals::ActualGameState = state;
        engine::AppNotices::Focus().Notify(false);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(window->IsShown());
    }
    Globals::ActualGameState = GAME_STATE::GAME_ON;
    // The first loss pauses the game, so the second one meets GAME_PAUSED and adds nothing to the
    // log.
    engine::AppNotices::Focus().Notify(false);
    engine::AppNotices::Focus().Notify(true);
    engine::AppNotices::Focus().Notify(false);
    EXPECT_EQ(log, (Names{"pause@0.0"})) << "once, and regaining the focus closes nothing";
    EXPECT_TRUE(window->IsShown());
}

TEST_F(InGameMenu_BMTest, ReturnToMenuRestoresTheClockThenUnpausesThenReturns) {
    // The clock runs at half speed before the pause, to tell restoring the old speed from simply
    // setting 1.
    clock->Hold(CustomTime::HoldTimeDistortion, 0.5f);
    menu->ShowAll();
    engine.RunFrames(30);
    menu->ShowPauseGameDialog();
    EXPECT_FLOAT_EQ(menu->originalTimeCoef, 0.5f);
    menu->ReturnToMenu();
    engine.Step();
    // Both events after the pause read 0.5: the clock is restored first, then the unpause goes
    // out, then the return.
    EXPECT_EQ(log, (Names{"pause@0.0", "unpause@0.5", "toMenu@0.5"}));
    EXPECT_FALSE(menu->TapManager->Armed());
    engine.RunFrames(30);
    EXPECT_FALSE(menu->PauseButtonShown);
    BackKey();
    // Still the same three entries, so the back key raised no further pause after the return.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(InGameMenu_BMTest, TheWaveBannerShowsEachWaveAndGoesOnFrameTime) {
    // 1234 is there for a number long enough to need formatting; the expected text uses the same
    // helper as the other waves.
    for (int wave : {1, 2, 1234}) {
        SCOPED_TRACE(wave);
        Globals_BM::waveActual = wave;
        menu->SpawnEnemiesStart();
        EXPECT_EQ(menu->WaveNoText->text, "Wave! " + Helpers::NumberToString(wave));
        EXPECT_TRUE(menu->WaveNoCanvas->enabled());
        clock->Hold(CustomTime::HoldPause, 0.0f);  // a pause holds nothing of the banner
        // 32 frames are about 0.53 s, just past the fade-in. With 88 more it is 120 frames or 2.0
        // s, the 0.5 s of fading plus the 1.5 s of standing.
        engine.RunFrames(32);                        // fade-in of 0.5 s
        EXPECT_FLOAT_EQ(menu->WaveNoText->color.a, 1.0f);
        engine.RunFrames(88);
        EXPECT_TRUE(menu->WaveNoCanvas->enabled()) << "held up for 1.5 s";
        // Gives the fade-out as many frames as the fade-in had, and two more for the change from
        // standing to fading.
        engine.RunFrames(2 + 32);
        EXPECT_FALSE(menu->WaveNoCanvas->enabled());
        EXPECT_FALSE(menu->WaveNoText->enabled());
        // The hold is let go so that the next wave starts on a running clock.
        clock->Release(CustomTime::HoldPause);
    }
    menu->ShowWaveNumber = false;
    menu->SpawnEnemiesStart();
    EXPECT_FALSE(menu->WaveNoCanvas->enabled());
}

TEST_F(InGameMenu_BMTest, TheSoundSwitchesStoreFiftyOrNothing) {
    GameStats& stats = *Globals::GameStats;
    // Neither 0 nor 50, so the test can tell a volume left alone from one that a switch has
    // written. Any handler raised while the dialog opens would turn this 20 into something else.
    stats.SoundsVolume = 20;
    stats.MusicVolume = 0;
    menu->ShowPauseGameDialog();
    EXPECT_TRUE(dialogBM->SoundsToggleButton->OnOffValue());
    EXPECT_FALSE(dialogBM->MusicToggleButton->OnOffValue());
    EXPECT_EQ(stats.SoundsVolume, 20) << "setting the switches raises no handler";

    dialogBM->SoundsToggleButton->ChangeValue();  // off
    EXPECT_EQ(stats.SoundsVolume, 0);
    dialogBM->SoundsToggleButton->ChangeValue();  // on
    // Switching on again gives 50, not the 20 from before: the old volume is not remembered.
    EXPECT_EQ(stats.SoundsVolume, 50);
    dialogBM->MusicToggleButton->ChangeValue();
    EXPECT_EQ(stats.MusicVolume, 50);
    // The default of -1 sets a key that was never written apart from a stored 0.
    EXPECT_EQ(store.GetInt("SoundsVolume", -1), 50) << "stored at once";
    EXPECT_EQ(store.GetInt("MusicVolume", -1), 50);
}

}  // namespace
