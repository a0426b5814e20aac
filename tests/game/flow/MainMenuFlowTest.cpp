// The whole game, headless, from a store that has played on: the main menu's play gate with
// a wounded party, the options window's sliders and switch, and a replay from the world map,
// each driven through the pointer path as a person does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Scripts/CloudServices/CloudSave.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/Timers/Timer.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Environment/MapLocation_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/UI/InventoryController_BM.h"
#include "Scripts_BM/UI/NewAreaInfo.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/UI/ValuableDisplayer_BM.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/UI/WorldMap_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "scenes/UiScreen.h"
#include "support/TutorialTaps.h"
#include "tools/Autopilot.h"
#include "support/HeadlessGame.h"
#include "support/TestPictures.h"
#include "support/WholeGameTest.h"

namespace {

using testsupport::HeadlessGame;

// Drives the main menu from a prepared or freshly played store, by taps and drags through the
// game's runner, and checks the result in the scene, the globals and the store. A test first
// writes the keys it needs, then builds the game on that store and waits for the menu, which also
// fills the gate and main pointers that the name lookups use. That order matters, because the game
// reads its saved state as it starts. Windows take several frames to come and go, so each tap is
// followed by a bounded wait before the next step.
class MainMenuFlowTest : public testsupport::WholeGameTest {
protected:
    // A store whose story has reached location `finished` + 1.
    void PlayedOn(int finished) {
        // The store is marked as not being a first start, so that the game opens in the menu
        // rather than in a first level.
        store.SetInt("FirstGameStart", 0);
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), finished);
    }
    // A wounded first hero (health is kept between levels) and `potions` held, with the next
    // potion on its way.
    void Wounded(int potions) {
        store.SetInt("ReplenishLevel", 1);
        // One point of health is left, so the hero is hurt but not dead.
        store.SetInt(LoadSaveTools::ElementKey("PlayersActualHP", 1), 1);
        store.SetInt("ReplenishPotionsCount", potions);
        // The expiry lies 600 seconds ahead of the current clock and is stored as text, the binary
        // form of the date. The countdown then reads 10:00 for as long as the clock stands still.
        store.SetString("Timer_Expiration_001", std::to_string(DateTime::Now().AddSeconds(600).ToBinary()));
        store.SetInt("Timer_state001", 2);
    }
    // Starts the game and waits until the menu's gate has decided.
    void ToMenu(HeadlessGame& game) {
        game.Start();
        // A failed assertion in this helper leaves only the helper, so each test asks
        // HasFatalFailure after the call before it uses gate or main.
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 1200));
        // The play gate decides some time after the state has changed, so a second of frames
        // passes before anything is read.
        game.RunFrames(60);
        gate = PlayButtonController_BM::instance;
        ASSERT_NE(gate, nullptr);
        main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        ASSERT_NE(main, nullptr);
    }
    engine::Button* ButtonNamed(const char* name) {
        engine::GameObject* object = main->Find(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    bool Shown(const char* name) {
        engine::GameObject* object = main->Find(name);
        // A piece counts as shown only when all its parents are switched on too; a missing name
        // gives false.
        return object && object->activeInHierarchy();
    }
    bool Tap(HeadlessGame& game, const char* name) {
        engine::Button* button = ButtonNamed(name);
        // The tap is false both when there is no such button and when the runner cannot deliver
        // it, so a test that expects false should know that the name exists.
        return button && game.runner().Tap(*button);
    }
    MenuWindow* Window(const char* name) {
        engine::GameObject* object = main->Find(name);
        return object ? object->GetComponent<MenuWindow>() : nullptr;
    }
    // Runs until the window has come in (its close control works).
    bool UntilOpen(HeadlessGame& game, MenuWindow* window) {
        // After 120 frames the wait gives up, and the condition is read once more to give the
        // answer. The caller decides whether a window that did not open ends the test.
        for (int i = 0; i < 120 && !(window->IsShown() && window->CloseButton->interactable); ++i) game.RunFrames(1);
        return window->IsShown() && window->CloseButton->interactable;
    }
    bool UntilClosed(HeadlessGame& game, MenuWindow* window) {
        for (int i = 0; i < 120 && window->IsShown(); ++i) game.RunFrames(1);
        return !window->IsShown();
    }

    // Both pointers are borrowed from the running game and hold only as long as that game lives; a
    // test that starts a second game has to fetch them again.
    PlayButtonController_BM* gate = nullptr;
    engine::Scene* main = nullptr;
};

TEST_F(MainMenuFlowTest, AWoundedPartyIsRefusedUntilAHeldPotionHealsIt) {
    PlayedOn(1);
    Wounded(2);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;

    EXPECT_FALSE(gate->PlayButtonShown()) << "the play button is blocked";
    EXPECT_TRUE(Shown("BlockedImage"));
    EXPECT_TRUE(Shown("ReplenishPanel")) << "the healing panel is in";
    EXPECT_TRUE(Shown("PotionItems"));
    EXPECT_EQ(gate->ReplenishPotionsCount->text, "2");
    // The refusal has to hold at the pointer as well, not only in what is drawn.
    EXPECT_FALSE(game.runner().Tap(*gate->PlayButtonMain)) << "nothing to tap";
    game.RunFrames(180);
    EXPECT_FALSE(gate->PlayButtonShown()) << "no time passes on the wall clock: it stays refused";

    // The count is taken just before the tap, so that the rise below shows that drinking the
    // potion saves at once.
    const int flushes = store.FlushCount();
    ASSERT_TRUE(Tap(game, "PotionButton"));
    // No frame runs between the tap and these checks, so the potion is spent and the heroes are
    // healed within the tap. Of the two potions one is left.
    EXPECT_EQ(store.GetInt("ReplenishPotionsCount", -1), 1);
    EXPECT_GT(store.FlushCount(), flushes);
    for (const Character_BM* hero : gate->ActivePlayers->Collection)
        EXPECT_FLOAT_EQ(hero->Target->ActualHealth(), hero->Target->FullHealth()) << "every hero is healed";
    ASSERT_NE(gate->ReplenishTimer, nullptr);
    EXPECT_TRUE(gate->ReplenishTimer->Running()) << "a new potion is on its way";
    // Healing does not bring the button back by itself: the gate looks at the party again at
    // intervals, and 100 frames cover the next look.
    game.RunFrames(100);  // the next re-check, then a moment
    EXPECT_TRUE(gate->PlayButtonShown()) << "the play button comes back";
    EXPECT_FALSE(Shown("ReplenishPanel"));

    ASSERT_TRUE(game.runner().Tap(*gate->PlayButtonMain));
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
    // One location is finished, so play goes on with the second.
    EXPECT_EQ(Globals_BM::ActualLocation()->Index, 2);
}

TEST_F(MainMenuFlowTest, APartyWithoutPotionsIsOfferedTheAdvertThatHealsAndRefills) {
    PlayedOn(1);
    Wounded(0);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(gate->PlayButtonShown());
    // With no potion held, the potion's items give way to the advert offer.
    EXPECT_FALSE(Shown("PotionItems"));
    EXPECT_TRUE(Shown("AdOffer")) << "the advert offer replaces the potion";
    EXPECT_EQ(gate->ReplenishTimer->TimerText->text, "10:00") << "the next potion's countdown";

    // A watched advert heals the party, says so, and fills the potions.
    std::vector<std::string> toasts;
    GlobalMessageResponseList listener;
    // The listener keeps a reference to toasts and is itself a local, so it is unregistered below
    // as soon as the advert has been dealt with.
    listener.AddListener([&toasts](const std::string& text, ProcessedIndexedItem*) { toasts.push_back(text); });
    Globals::Config_events->GlobalMessageEvent->RegisterListener(&listener);
    engine::Button* offer = ButtonNamed("AdOffer");
    ASSERT_NE(offer, nullptr);
    // The offer cannot be tapped until an advert has loaded, which takes some frames.
    for (int i = 0; i < 300 && !offer->interactable; ++i) game.RunFrames(1);
    ASSERT_TRUE(game.runner().Tap(*offer)) << "an advert is ready";
    // Ten seconds of frames are allowed for the advert to run and reward the player. The loop ends
    // early when the potions go from none to three.
    for (int i = 0; i < 60 * 10 && store.GetInt("ReplenishPotionsCount", -1) != 3; ++i) game.RunFrames(1);
    Globals::Config_events->GlobalMessageEvent->UnregisterListener(&listener);
    EXPECT_EQ(store.GetInt("ReplenishPotionsCount", -1), 3);
    for (const Character_BM* hero : gate->ActivePlayers->Collection)
        EXPECT_FLOAT_EQ(hero->Target->ActualHealth(), hero->Target->FullHealth());
    // The message is compared with the localised text, so the check holds in whichever language
    // the game runs.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), LocalizationManager::Localize("Players_fully_healed")), toasts.end());
    game.RunFrames(100);
    EXPECT_TRUE(gate->PlayButtonShown());
}

TEST_F(MainMenuFlowTest, TheOptionsStoreAMovedVolumeOnceOnClosingAndNothingWhenUntouched) {
    PlayedOn(1);
    {
        // The first game lives in its own block, so that it is gone before the second one starts
        // on the same store.
        HeadlessGame game(store);
        game.tutorial = true;  // the switch starts on, as a fresh store has it
        ToMenu(game);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(testsupport::TapThroughTutorial(game)) << "the menu's lesson after the first location";
        MenuWindow* options = Window("OptionsWindow");
        ASSERT_NE(options, nullptr);

        // Opened and closed untouched: nothing is saved.
        const int untouched = store.FlushCount();
        ASSERT_TRUE(Tap(game, "SettingsButton"));
        ASSERT_TRUE(UntilOpen(game, options));
        ASSERT_TRUE(game.runner().Tap(*options->CloseButton));
        ASSERT_TRUE(UntilClosed(game, options));
        EXPECT_EQ(store.FlushCount(), untouched);
        EXPECT_FALSE(store.HasKey("MusicVolume"));

        ASSERT_TRUE(Tap(game, "SettingsButton"));
        ASSERT_TRUE(UntilOpen(game, options));
        // The drag ends at 0.37 of the slider, which the label shows as 37 % and the store later
        // holds as the whole number 37.
        ASSERT_TRUE(game.runner().Drag(*main->Find("MusicSlider"), 0.5f, 0.37f));
        engine::GameObject* percent = main->Find("MusicPercent");
        ASSERT_NE(percent, nullptr);
        EXPECT_EQ(percent->GetComponent<engine::Text>()->text, "37 %");
        EXPECT_FALSE(store.HasKey("MusicVolume")) << "stored only when the window closes";
        // The count is taken after the drag, so a flush made while dragging would not be seen
        // here; the missing key above already rules out an early save of the volume.
        const int moved = store.FlushCount();
        ASSERT_TRUE(game.runner().Tap(*options->CloseButton));
        // The store is read straight after the tap, with no frame in between: the volume is saved
        // as the window begins to close, not when it has gone.
        EXPECT_EQ(store.GetInt("MusicVolume", -1), 37);
        EXPECT_EQ(store.FlushCount(), moved + 1) << "one flush";

        // The tutorial switch is stored at once.
        ASSERT_TRUE(UntilClosed(game, options));
        ASSERT_TRUE(Tap(game, "SettingsButton"));
        ASSERT_TRUE(UntilOpen(game, options));
        // The window is still open for these checks, which shows that the switch does not wait for
        // the closing as the volume does.
        const int stored = store.FlushCount();
        ASSERT_TRUE(Tap(game, "TutorialToggle"));
        EXPECT_EQ(store.GetInt("TutorialEnabled", -1), 0);
        EXPECT_EQ(store.FlushCount(), stored + 1);
    }
    // A restart plays at the stored volume.
    HeadlessGame again(store);
    ToMenu(again);
    if (HasFatalFailure()) return;
    // The stored 37 comes back as 0.37, and the source that plays the music has to carry it as
    // well as the manager.
    EXPECT_FLOAT_EQ(AudioManager::ActualMusicVolume(), 0.37f);
    ASSERT_NE(AudioManager::instance, nullptr);
    ASSERT_NE(AudioManager::instance->MusicAudioSource, nullptr);
    EXPECT_FLOAT_EQ(AudioManager::instance->MusicAudioSource->volume, 0.37f);
}

TEST_F(MainMenuFlowTest, TheOptionsCloudButtonsOpenTheCloudWindowOnlyWhenSignedIn) {
    PlayedOn(1);
    const std::filesystem::path folder = testsupport::UniqueTempDir("options-cloud");
    for (const bool signedIn : {false, true}) {
        // Both services are declared before the game, so they outlive it: locals are destroyed in
        // reverse order.
        engine::FolderGameServices services(folder / "slot");
        engine::ScriptedGameServices refusing;
        refusing.signInStatus = engine::SignInStatus::Canceled;
        // The cast gives the two branches a common type, since they point to different classes.
        // The service is chosen before the game is built, so that the sign-in at the start already
        // meets it.
        engine::GameServices::SetCurrent(signedIn ? static_cast<engine::GameServices*>(&services) : &refusing);
        HeadlessGame game(store);
        ToMenu(game);
        // A break, not a return, so that the service is cleared and the folder removed after the
        // loop.
        if (HasFatalFailure()) break;
        MenuWindow* options = Window("OptionsWindow");
        ASSERT_NE(options, nullptr);
        auto* cloud = main->Find("CloudSave")->GetComponent<CloudSave>();
        ASSERT_TRUE(Tap(game, "SettingsButton"));
        ASSERT_TRUE(UntilOpen(game, options));
        // Both buttons follow the sign-in: usable in the second round, not in the first.
        EXPECT_EQ(ButtonNamed("SaveGameButton")->interactable, signedIn);
        EXPECT_EQ(ButtonNamed("RestoreGameButton")->interactable, signedIn);
        if (!signedIn) {
            EXPECT_FALSE(Tap(game, "SaveGameButton")) << "a button that cannot be used takes no tap";
            // Half a second passes so that a window opened late would still be noticed.
            game.RunFrames(30);
            EXPECT_FALSE(cloud->SaveLoadWindow->IsShown());
            continue;
        }
        ASSERT_TRUE(Tap(game, "SaveGameButton"));
        // The window first shows other states while the service answers, so the wait is for the
        // question itself and not only for the window.
        for (int i = 0; i < 300 && cloud->StatusKey() != "Save_confirm"; ++i) game.RunFrames(1);
        EXPECT_TRUE(cloud->SaveLoadWindow->IsShown());
        EXPECT_EQ(cloud->StatusKey(), "Save_confirm");
        // The window is put away without confirming, so nothing is saved, and the restore button
        // beneath it can be reached again.
        cloud->SaveLoadWindow->Hide();
        ASSERT_TRUE(UntilClosed(game, cloud->SaveLoadWindow));
        ASSERT_TRUE(Tap(game, "RestoreGameButton"));
        for (int i = 0; i < 300 && cloud->StatusKey() != "Restore_confirm"; ++i) game.RunFrames(1);
        EXPECT_TRUE(cloud->SaveLoadWindow->IsShown());
        EXPECT_EQ(cloud->StatusKey(), "Restore_confirm");
    }
    // The services were locals of the loop and are gone, so the global pointer must not keep
    // either of them.
    engine::GameServices::SetCurrent(nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(MainMenuFlowTest, TheMapReplaysAFinishedLocationWithTheReplayRules) {
    PlayedOn(3);
    // The map has to be unlocked in the store, or its tab would refuse the tap below.
    store.SetInt("MapLevel", 1);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;
    WorldMap_BM* map = WorldMap_BM::instance;
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Tap(game, "Tab4")) << "the map tab is open";
    ASSERT_TRUE(UntilOpen(game, map->MapMenuWindow));
    // Three locations are finished, so entries 1 to 3 can be chosen while 4 and 5 cannot. The
    // fourth is the next to be played, and it is reached by the play button, not by the map.
    for (int index = 1; index <= 5; ++index) {
        engine::Button* entry = ButtonNamed(("MapLocation" + std::to_string(index)).c_str());
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_EQ(entry->interactable, index <= 3) << "only finished locations can be chosen: " << index;
    }
    EXPECT_FALSE(Tap(game, "MapLocation4"));

    ASSERT_TRUE(Tap(game, "MapLocation2"));
    MenuWindow* replay = Window("ReplayDialog");
    ASSERT_TRUE(UntilOpen(game, replay));
    Location_BM* second = nullptr;
    // The location is found by its index, not by its place in the list, and entries without a
    // location are passed over.
    for (MapLocation_BM* entry : map->MapLocations)
        if (entry && entry->Location && entry->Location->Index == 2) second = entry->Location;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(replay->TitleText->text, second->LocalisedName());
    // The text varies with the player's results, so only its percent sign is looked for.
    EXPECT_NE(main->Find("StatsValues")->GetComponent<engine::Text>()->text.find(" %"), std::string::npos);

    ASSERT_TRUE(Tap(game, "ReplayPlayButton"));
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
    // Starting the replay has to clear both the dialog and the map behind it, since neither is
    // closed by a tap here.
    EXPECT_FALSE(replay->IsShown());
    EXPECT_FALSE(map->IsShown());
    // Three locations are finished, so the usual next one would be the fourth; a 2 here shows that
    // the choice on the map was used.
    EXPECT_EQ(Globals_BM::ActualLocation()->Index, 2);
    EXPECT_TRUE(Globals_BM::ReplayingLocation);
    EXPECT_EQ(Globals_BM::wavesTotal, 2 * second->WavesTotal()) << "a replay plays twice the waves";
}

// The menu and its windows drawn offscreen: each window's panel lies over the menu, which is
// dimmed behind it. With BM_KEEP_SCREENSHOTS set to a folder, the pictures are kept there.
TEST_F(MainMenuFlowTest, TheMenuAndItsWindowsAreDrawnOverTheDimmedMenu) {
    {
        // One location played, so that the inventory holds its loot.
        HeadlessGame first(store);
        Autopilot pilot(first.runner(), 1);
        first.Start();
        ASSERT_TRUE(pilot.Run(60 * 60 * 10));
    }
    // The first game leaves statics behind that the second must not see. The clock is made current
    // again after the reset and before the new game is built.
    testsupport::ResetAllStatics();
    engine::WallClock::SetCurrent(&clock);
    store.SetInt("MapLevel", 1);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;
    engine::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Open(options, error);
    ASSERT_TRUE(backend) << error;
    const char* keep = std::getenv("BM_KEEP_SCREENSHOTS");
    // The kept folder may be the user's own, so only the temporary one is removed at the end of
    // the test.
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : testsupport::UniqueTempDir("MainMenuShots");
    std::filesystem::create_directories(dir);
    auto shoot = [&](const std::string& name) {
        const auto file = dir / (name + ".png");
        EXPECT_TRUE(backend->SaveScreenshot(game.engine().scenes(), file.string()));
        return testsupport::LoadPng(file);
    };
    // The three colour channels are added, so the sum runs from 0 for black to 765 for white when
    // each channel is a byte.
    auto brightness = [](const testsupport::Picture& p, int x, int y) { return p.R(x, y) + p.G(x, y) + p.B(x, y); };

    // This picture of the bare menu is the reference for every window below, so it is taken before
    // the first of them opens.
    const testsupport::Picture menu = shoot("menu");
    ASSERT_EQ(menu.w, 1280);
    // Each window: opened by its control, its panel at the screen's middle, the menu dimmed
    // around it (a point of the sky at the top left, clear of every panel).
    struct Shot {
        const char* window;
        // Null means that no control in the menu is tapped for this window, and the test opens it
        // by a call.
        const char* control;
    };
    for (const Shot shot : {Shot{"QuitGameDialog", nullptr}, Shot{"OptionsWindow", "SettingsButton"},
                            Shot{"WorldMap", "Tab4"}, Shot{"NewAreaInfo", nullptr},
                            Shot{"InventoryWindow", "InventoryButton"}}) {
        MenuWindow* window = Window(shot.window);
        ASSERT_NE(window, nullptr) << shot.window;
        // There are three ways to open a window: by its control, by the area window's own Show,
        // which needs the area to fill in its texts, or by the plain window's Show with no delay.
        if (shot.control)
            ASSERT_TRUE(Tap(game, shot.control)) << shot.control;
        else if (auto* info = window->GetComponent<NewAreaInfo>())
            info->Show(Globals_BM::ActualArea);
        else
            window->Show(0.0f);
        ASSERT_TRUE(UntilOpen(game, window)) << shot.window;
        const testsupport::Picture picture = shoot(shot.window);
        // The same point is compared in both pictures, so the check does not depend on the colour
        // of the sky, only on its getting darker.
        EXPECT_LT(brightness(picture, 20, 200), brightness(menu, 20, 200)) << shot.window << ": the menu is dimmed";
        EXPECT_NE(picture.At(640, 360), menu.At(640, 360)) << shot.window << ": its panel is drawn";
        // Each window is closed before the next one opens; otherwise the next picture would show
        // two windows and twice the dimming.
        ASSERT_TRUE(game.runner().Tap(*window->CloseButton)) << shot.window << " can be closed";
        ASSERT_TRUE(UntilClosed(game, window)) << shot.window;
        // A few more frames let the menu settle after the window has gone, before the next control
        // is tapped.
        game.RunFrames(10);
    }
    if (!keep) std::filesystem::remove_all(dir);
}

// Finishing the last location of the first area introduces the second on the way to the menu;
// its continue (tapped by the autopilot) shows the menu.
TEST_F(MainMenuFlowTest, ReachingANewAreaShowsItsWindowBeforeTheMenu) {
    HeadlessGame game(store);
    bool shown = false;
    // The texts are copied while the window is up, and compared only after the run has ended.
    std::string name, stats;
    {
        Autopilot pilot(game.runner(), 5);  // the first area's five locations, from a fresh store
        game.Start();
        // The limit is 108000 frames, 30 minutes at 60 frames a second, for all five locations
        // together.
        for (int f = 0; f < 60 * 60 * 30 && !pilot.Finished(); ++f) {
            game.RunFrames(1);
            engine::Scene* scene = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
            // The main scene does not exist in the first frames, so each step of the lookup passes
            // a null on.
            engine::GameObject* root = scene ? scene->Find("NewAreaInfo") : nullptr;
            NewAreaInfo* info = root ? root->GetComponent<NewAreaInfo>() : nullptr;
            // The window is looked at before the pilot acts in the same frame, because the pilot
            // would tap its continue and close it. The flag keeps the first sighting, so the texts
            // are read once.
            if (!shown && info && info->Window->IsShown()) {
                shown = true;
                name = info->AreaName->text;
                stats = info->AreaStatsDetail->text;
                EXPECT_EQ(Globals::ActualGameState, GAME_STATE::MAIN_MENU);
                EXPECT_EQ(PlayButtonController_BM::instance->PlayButtonShown(), false) << "the menu waits for it";
            }
            pilot.Tick();
        }
        EXPECT_TRUE(pilot.Finished());
        EXPECT_EQ(pilot.locationsWon(), 5);
    }
    // Without this, empty texts would be compared below if the window had never come up.
    ASSERT_TRUE(shown);
    ASSERT_NE(Globals_BM::ActualArea, nullptr);
    EXPECT_EQ(Globals_BM::ActualArea->Index, 2);
    // The window was read in mid-run, and the area is read now; they agree only if the window
    // introduced the area that the party has in fact reached.
    EXPECT_EQ(name, Globals_BM::ActualArea->LocalisedName());
    EXPECT_NE(stats.find(" %"), std::string::npos);
    engine::GameObject* menu = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)->Find("MainMenu");
    EXPECT_TRUE(menu->GetComponent<MenuManager_BM>()->Shown) << "then the menu came";
}

// After a location the inventory lists what is held, in the order of its lists, each item once
// with its holding, and nothing held 0 times.
TEST_F(MainMenuFlowTest, TheInventoryListsEverythingHeldInItsListsOrder) {
    HeadlessGame game(store);
    {
        Autopilot pilot(game.runner(), 1);
        game.Start();
        // Up to 36000 frames, 10 minutes at 60 frames a second, are allowed for one location.
        ASSERT_TRUE(pilot.Run(60 * 60 * 10));
        ASSERT_EQ(pilot.locationsWon(), 1);
    }
    game.RunFrames(60);
    // This test does not go through ToMenu, so the scene that the name lookups use has to be set
    // here by hand.
    main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    MenuWindow* window = Window("InventoryWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Tap(game, "InventoryButton"));
    ASSERT_TRUE(UntilOpen(game, window));
    InventoryController_BM* inventory = window->GetComponent<InventoryController_BM>();

    std::vector<const IndexedItem*> expected;
    // The expected list is built from the same collections the inventory lists, in their order,
    // and keeps only what is held at least once.
    for (const IndexedItemCollection* list : InventoryController_BM::ListedCollections())
        if (list)
            for (const IndexedItem* item : list->Collection)
                if (item && item->Holding() > 0) expected.push_back(item);
    ASSERT_FALSE(expected.empty()) << "the first location's loot is held";
    std::vector<const IndexedItem*> listed;
    // The view may hold rows that are not shown, so only the shown ones are collected.
    for (const auto& row : inventory->ScrollViewController->ItemsToBeShown)
        if (row->Shown()) {
            listed.push_back(row->ProcessedItem.IndexedItem);
            EXPECT_EQ(row->Text1, std::to_string(row->ProcessedItem.IndexedItem->Holding()));
        }
    // Comparing the two lists as a whole covers the order, missing items, extra items and doubles
    // in one step.
    EXPECT_EQ(listed, expected);
}

}  // namespace

namespace {

// Where the menu's sliding pieces come to rest: the bar, the gold counter, the play items and
// the bar's background in the camp and under another tab's screen, and the bar leaving when a
// level starts.
class MenuMovesFlowTest : public MainMenuFlowTest {
protected:
    // A missing object gives a position far outside the screen, so a wrong name fails the
    // comparison with a clear number and does not crash.
    engine::Vec2 At(const char* name) {
        engine::GameObject* object = main->Find(name);
        engine::RectTransform* rt = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        return rt ? rt->anchoredPosition : engine::Vec2{-9999, -9999};
    }
    // Positions come out of moving pieces as floating-point numbers, so a hundredth of a unit is
    // allowed on each axis.
    static void ExpectAt(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }
};

TEST_F(MenuMovesFlowTest, TheCampsPiecesSlideInAndMakeWayForAnotherTab) {
    PlayedOn(3);
    store.SetInt("MapLevel", 1);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;

    // In the camp everything stands in its laid-out place and the background is tall.
    ExpectAt(At("TabBar"), {0, 52}, "the bar is up");
    ExpectAt(At("GoldCounter"), {-120, -50}, "the gold counter is down in the header");
    ExpectAt(At("PlayGameItems"), {-210, 150}, "the play items are in");
    ExpectAt(At("PlayButton"), {0, 0}, "the play button has risen into its place");
    EXPECT_NEAR(At("TabBarBgr").y, 120.0f, 0.01f);
    // The arrow depends on the play button, so the button is checked first; without it the arrow's
    // failure would say little.
    ASSERT_TRUE(gate->PlayButtonShown());
    ASSERT_TRUE(gate->ArrowPlaying()) << "the arrow comes once the button is in place";
    EXPECT_TRUE(Shown("ContinueArrow"));
    // The arrow nudges about its laid-out place, never further than its swing.
    const engine::Vec2 rest{-30, 0};
    float furthest = 0;
    // The largest distance over one second of frames is kept. The lower limit proves that the
    // arrow moves at all, the upper one that it stays within its swing.
    for (int i = 0; i < 60; ++i) {
        game.RunFrames(1);
        furthest = std::max(furthest, std::abs(At("ContinueArrow").x - rest.x));
    }
    EXPECT_GT(furthest, 2.0f);
    EXPECT_LE(furthest, gate->ArrowSwing + 0.01f);

    // Another tab's screen: the counter goes up out of sight, the background is lowered.
    ASSERT_TRUE(Tap(game, "Tab4"));
    // The pieces need these frames to slide away. The counter moves from -50 to 60, 110 units up,
    // and the background drops from 120 to -12.
    game.RunFrames(40);
    ExpectAt(At("GoldCounter"), {-120, 60}, "the gold counter has left");
    EXPECT_NEAR(At("TabBarBgr").y, -12.0f, 0.01f);
    EXPECT_FALSE(Shown("PlayGameItems"));
    EXPECT_FALSE(Shown("ContinueArrow"));

    // Back in the camp, the play items come again from the right edge.
    MenuWindow* map = Window("WorldMap");
    // The map has to be fully open first, because its close button takes no tap while the window
    // is still coming in.
    ASSERT_TRUE(UntilOpen(game, map));
    ASSERT_TRUE(game.runner().Tap(*map->CloseButton));
    game.RunFrames(2);
    // After two frames the items must still be to the right of their place. This tells a slide
    // from a jump, which the check 60 frames later could not.
    EXPECT_GT(At("PlayGameItems").x, -210.0f) << "on its way in";
    game.RunFrames(60);
    ExpectAt(At("PlayGameItems"), {-210, 150}, "the play items are back");
    ExpectAt(At("GoldCounter"), {-120, -50}, "the gold counter is back");
    EXPECT_NEAR(At("TabBarBgr").y, 120.0f, 0.01f);

    // A level starting takes the bar down under the bottom edge.
    ASSERT_TRUE(Tap(game, "PlayButton"));
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
    game.RunFrames(30);
    // The bar goes from 52 to -88, which is 140 units down.
    ExpectAt(At("TabBar"), {0, -88}, "the bar has left");
}

TEST_F(MenuMovesFlowTest, TabsWearTheirOpenOrLockedPicturesAndARefreshedCounterPulses) {
    PlayedOn(3);
    store.SetInt("MapLevel", 1);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;
    // The lookup gives null when the object or its image is missing, so a wrong name shows up as a
    // failed comparison and not as a crash.
    const auto sprite = [&](const std::string& name) {
        engine::GameObject* object = main->Find(name);
        engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : nullptr;
    };
    const auto look = [](const char* name) {
        const UiPicture* picture = UiLook::Game().Picture(name);
        return picture ? picture->sprite : nullptr;
    };
    // An unknown picture and a missing image both give null, and two nulls would compare equal.
    // This rules that out for the locked look.
    ASSERT_NE(look("tab_locked"), nullptr);
    // The map is open, the shop is not: each tab shows its own pictures.
    EXPECT_EQ(sprite("Tab4"), look("button"));
    EXPECT_EQ(sprite("Tab4Icon"), look("tab_map"));
    EXPECT_EQ(sprite("Tab5"), look("tab_locked"));
    EXPECT_EQ(sprite("Tab5Icon"), look("tab_shop_off"));
    // Being untappable is not the same as being locked: the selected tab cannot be tapped either,
    // so its look must not be taken from that alone.
    EXPECT_EQ(sprite("Tab3"), look("button")) << "the selected camp tab cannot be tapped yet is not drawn locked";
    ASSERT_TRUE(Tap(game, "Tab4"));
    game.RunFrames(20);
    EXPECT_EQ(sprite("Tab4"), look("button"));
    EXPECT_EQ(sprite("Tab5"), look("tab_locked")) << "a tap elsewhere does not open the locked look";

    // Gold received while the menu is up: the counter reads the new holding at once, swells and
    // springs its icon, then both settle.
    engine::GameObject* counter = main->Find("GoldCounter");
    engine::GameObject* icon = main->Find("GoldIcon");
    auto* gold = counter->GetComponent<ValuableDisplayer_BM>();
    ASSERT_NE(gold, nullptr);
    // The displayer holds its item under a more general type, and receiving gold needs the
    // Valuable itself.
    auto* currency = dynamic_cast<Valuable*>(gold->Valuable);
    ASSERT_NE(currency, nullptr);
    const int before = currency->Holding();
    currency->Receive(1234);
    // No frame has run since the gold came in, so the text changes at once and only the swelling
    // takes time. It is formatted by the same helper as the counter's text, so the check does not
    // depend on how large numbers are written.
    EXPECT_EQ(gold->ValuableText->text, Helpers::NumberToString(before + 1234));
    float swell = 0, squash = 0;
    // The pulse rises and falls within these 30 frames, so the peaks are recorded on the way;
    // reading only the end would show a counter that never moved.
    for (int i = 0; i < 30; ++i) {
        game.RunFrames(1);
        swell = std::max(swell, counter->transform().localScale().x);
        // The icon may be stretched or squashed, so its distance from the normal scale of 1 is
        // measured in either direction.
        squash = std::max(squash, std::abs(icon->transform().localScale().y - 1.0f));
    }
    EXPECT_GT(swell, 1.05f);
    EXPECT_GT(squash, 0.1f);
    // Both scales have to return to 1, or repeated rewards would leave the counter larger or
    // smaller each time.
    EXPECT_FLOAT_EQ(counter->transform().localScale().x, 1.0f);
    EXPECT_NEAR(icon->transform().localScale().y, 1.0f, 0.001f);
}

TEST_F(MenuMovesFlowTest, TheHealingPanelSlidesInForAWoundedPartyAndOutOnceHealed) {
    PlayedOn(1);
    Wounded(2);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;

    ExpectAt(At("ReplenishPanel"), {-210, 330}, "the panel is in");
    // Two potions are held, so their count is shown beside the button.
    EXPECT_TRUE(Shown("PotionCountBgr"));
    EXPECT_TRUE(gate->PotionPulsing()) << "the potion pulses while it can be drunk";
    EXPECT_FALSE(gate->ArrowPlaying());
    // The picture is only kept for looking at and nothing is measured in it, so without a folder
    // the backend is not opened at all.
    if (const char* keep = std::getenv("BM_KEEP_SCREENSHOTS")) {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        std::string error;
        std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
        EXPECT_TRUE(backend->SaveScreenshot(game.engine().scenes(), (std::filesystem::path(keep) / "healing.png").string()));
    }

    ASSERT_TRUE(Tap(game, "PotionButton"));
    // The re-check finds the party healed within about a second, then the panel goes right.
    bool sliding = false;
    // The loop ends when the panel is switched off, or after 200 frames if it never is; the check
    // below then reports it.
    for (int i = 0; i < 200 && Shown("ReplenishPanel"); ++i) {
        game.RunFrames(1);
        // The panel rests at -210, so a value above -209 while it is still shown means that it has
        // been seen on its way out. The flag stays set from then on.
        sliding = sliding || (Shown("ReplenishPanel") && At("ReplenishPanel").x > -209.0f);
    }
    EXPECT_TRUE(sliding) << "the panel slid out rather than vanishing";
    EXPECT_FALSE(Shown("ReplenishPanel")) << "out of sight it is switched off";
    ExpectAt(At("ReplenishPanel"), {210, 330}, "it rests beyond the right edge");
    // The pulse has to stop with the panel, although a potion is still held: there is nobody left
    // to heal.
    EXPECT_FALSE(gate->PotionPulsing());
    // The play button and its arrow come in after the panel has left, and need these frames to
    // take their place.
    game.RunFrames(40);
    EXPECT_TRUE(gate->PlayButtonShown());
    EXPECT_TRUE(gate->ArrowPlaying());
}

TEST_F(MenuMovesFlowTest, TheMapNamesItsAreasAndSetsEachLocationInItsAreasRow) {
    PlayedOn(3);
    store.SetInt("MapLevel", 1);
    HeadlessGame game(store);
    ToMenu(game);
    if (HasFatalFailure()) return;
    WorldMap_BM* map = WorldMap_BM::instance;
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->AreasLocations.size(), 2u);
    // The two lists run in step, name i belonging to area i, and the lookups below rely on that.
    ASSERT_EQ(map->AreasNames.size(), map->AreasLocations.size());
    for (std::size_t i = 0; i < map->AreasNames.size(); ++i) {
        ASSERT_NE(map->AreasNames[i], nullptr);
        EXPECT_EQ(map->AreasNames[i]->text, map->AreasLocations[i]->LocalisedName()) << i;
        // Two empty texts would pass the comparison above, so an area without a name is ruled out
        // separately.
        EXPECT_FALSE(map->AreasNames[i]->text.empty()) << i;
    }
    // Each entry stands in its area's row, to the right of the area's name, and no two overlap.
    std::vector<engine::Vec2> taken;
    for (MapLocation_BM* entry : map->MapLocations) {
        // The position of the location's area in the list of areas is also the index of its label.
        const auto area = std::find(map->AreasLocations.begin(), map->AreasLocations.end(), entry->Location->Area);
        ASSERT_NE(area, map->AreasLocations.end());
        const auto* label = map->AreasNames[static_cast<std::size_t>(area - map->AreasLocations.begin())]
                                ->GetComponent<engine::RectTransform>();
        const engine::Vec2 at = entry->GetComponent<engine::RectTransform>()->anchoredPosition;
        // A larger y is higher on the screen here, so an entry stands level with its area's label
        // or below it, never above.
        EXPECT_LE(at.y, label->anchoredPosition.y) << entry->Location->Index;
        EXPECT_GT(at.x, label->anchoredPosition.x) << entry->Location->Index;
        // Each entry is compared with all those before it. Two entries overlap only when they are
        // less than 1 unit apart on both axes, so sharing a row or a column is allowed.
        for (engine::Vec2 other : taken)
            EXPECT_FALSE(std::abs(other.x - at.x) < 1 && std::abs(other.y - at.y) < 1) << entry->Location->Index;
        taken.push_back(at);
    }

    // The window can be put away with the map still counted as open.
    ASSERT_TRUE(Tap(game, "Tab4"));
    ASSERT_TRUE(UntilOpen(game, map->MapMenuWindow));
    // This closes the window but leaves the map's own state alone, so the two have to be asked
    // separately: the window's IsShown turns false while the map's stays true.
    map->HideDetailAndContinue();
    ASSERT_TRUE(UntilClosed(game, map->MapMenuWindow));
    EXPECT_TRUE(map->IsShown());
}

}  // namespace
