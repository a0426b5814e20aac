// The whole game, headless: the interface of a level in the real main scene. The loot window
// with its double-loot advert, the three ways into the pause, the wave banner, the toast
// queue and the two volumes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/SharedAssets/ChestContents.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/ProcessedIndexedItemEvent.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/LevelFinished_BM.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameWallClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdvertNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Backend.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "tools/Autopilot.h"

namespace {

using testsupport::HeadlessGame;

// Climbs from the object itself through its parents, so the root counts as being under itself.
bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Every interactable button of the window under `rootName`, as the screen is laid out now, has
// a size and its centre reaches that very button: nothing lies over it and it is not 0x0.
void ExpectEveryButtonReachable(HeadlessGame& game, const std::string& rootName) {
    SCOPED_TRACE(rootName);
    engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    ASSERT_NE(main, nullptr);
    const engine::GameObject* root = main->Find(rootName);
    ASSERT_NE(root, nullptr);
    // The layout is a snapshot across the loaded scenes, not just the main one, so a panel of
    // another scene lying over the window is noticed too.
    const auto layout = engine::LayoutScreen(game.engine().scenes(), engine::Backend::Current().screenSize());
    int buttons = 0;
    for (const engine::UiElement& e : layout) {
        auto* button = e.object->GetComponent<engine::Button>();
        // Skips elements without a button, elements whose presses the layout gives to a different
        // button, and buttons that are switched off and need not be reachable.
        if (!button || e.button != button || !button->interactable || !Under(*e.object, *root)) continue;
        ++buttons;
        EXPECT_GT(e.rect.w * e.rect.h, 0) << e.object->name() << " has no size";
        // The rectangle is given by its corner and size: x 100 and width 40 put the centre at 120.
        const engine::Vec2 centre{e.rect.x + e.rect.w / 2, e.rect.y + e.rect.h / 2};
        EXPECT_EQ(engine::HitTest(layout, centre), button) << e.object->name() << " is not reached at its centre";
    }
    // Without this a window with no live button would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(buttons, 0) << "the window shows no button to press";
}

// The game is built in each test rather than in SetUp, so a test can write stored values first and
// the game starts from them.
class InLevelInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // Installed after the reset, and in the same order wherever a test resets again, so that
        // the reset cannot undo it.
        engine::WallClock::SetCurrent(&clock);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    engine::Scene& Main(HeadlessGame& game) {
        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        EXPECT_NE(main, nullptr);
        return *main;
    }
    template <class T>
    T* Part(HeadlessGame& game, const std::string& name) {
        // The result is null both when no object has this name and when the object lacks the
        // component.
        engine::GameObject* object = Main(game).Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Steps until `done` holds; false if `limit` frames pass first.
    static bool RunUntil(HeadlessGame& game, const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame and once more after the last. If it already
        // holds no frame runs, and a success on the final frame still counts.
        for (int i = 0; i < limit && !done(); ++i) game.RunFrames(1);
        return done();
    }

    // The first location in play: the opening encounter's lines tapped through and the
    // level's menu out.
    void ReachPlay(HeadlessGame& game) {
        // A failed ASSERT in here leaves only this function, so a caller that must not go on
        // checks HasFatalFailure afterwards.
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
        GameAssets& a = game.runner().assets();
        // If no encounter opens within 300 frames the whole dialog part is skipped and the level
        // is taken as already in play.
        if (game.RunUntilState(GAME_STATE::ENCOUNTER, 300) && Globals_BM::actualEncounter) {
            // Raised by hand so that the dialog does not have to wait for the party to walk into
            // place.
            a.allPlayersFinishedMoving->Raise();
            Dialog_BM* dialog = Globals_BM::dialogScript;
            ASSERT_NE(dialog, nullptr);
            for (std::size_t line = 0; line < Globals_BM::actualEncounter->DialogSet.size(); ++line) {
                // One tap is spent on each line, and the button has to come alive again before the
                // next, so the wait belongs inside the loop.
                ASSERT_TRUE(RunUntil(game, [&] { return dialog->AllScreenButton->interactable; }, 300));
                if (line == 0) ExpectEveryButtonReachable(game, "Dialog");
                ASSERT_TRUE(game.runner().Tap(*dialog->AllScreenButton)) << "a tap on the line reaches the dialog";
            }
            ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
        }
        InGameMenu_BM* menu = InGameMenu_BM::instance;
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(RunUntil(game, [&] { return menu->PauseButtonShown; }, 1200)) << "the level shows its menu";
        // Gives the menu time to settle, since the reach check measures the layout as it is at
        // that moment.
        game.RunFrames(30);
        ExpectEveryButtonReachable(game, "InGameMenu");
    }

    engine::MemoryPreferences store;
    testsupport::FakeWallClock clock;
};

// What the level gathered: 10 of a currency, 4 of a product, 6 of a resource.
struct Gathered {
    IndexedItem* currency = nullptr;
    IndexedItem* product = nullptr;
    IndexedItem* resource = nullptr;
    // Holdings before the pickup, in the order currency, product, resource.
    int before[3] = {};
};

Gathered Gather(GameAssets& assets) {
    const Config_collections& catalogue = *Globals::Config_collections;
    Gathered g;
    g.currency = catalogue.CurrenciesCollection->Collection.front();
    g.product = catalogue.ProductValuablesCollection->Collection.front();
    g.resource = catalogue.ResourceValuablesCollection->Collection.front();
    IndexedItem* items[] = {g.currency, g.product, g.resource};
    const int quantities[] = {10, 4, 6};
    for (int i = 0; i < 3; ++i) {
        // Read before the reward is raised, so the tests can expect "before plus gained" whatever
        // the store held at the start.
        g.before[i] = items[i]->Holding();
        // The picked item lives only for this pass of the loop, so a listener has to take what it
        // needs during the raise and must not keep the pointer.
        ProcessedIndexedItem picked(items[i], quantities[i]);
        assets.events->ItemRewardEvent->Raise(&picked, 1, false);
    }
    return g;
}

// The quantities the loot window's slots show, in list order.
std::vector<std::string> ListedQuantities(const LevelFinished_BM& loot) {
    std::vector<std::string> texts;
    const ScrollViewController& list = *loot.CollectedScrollView;
    // SlotIndex tells how many slots are filled, so the loop stops there and not at the end of the
    // slot list.
    for (int i = 0; i < list.SlotIndex; ++i) texts.push_back(list.InventorySlots[static_cast<std::size_t>(i)]->Text1->text);
    return texts;
}

// Ends the level in defeat and waits for the loot window, its close button and the offer.
void OpenLootWindow(HeadlessGame& game, LevelFinished_BM& loot) {
    // The event is raised directly, so no fight has to be lost first.
    game.runner().assets().allPlayersDied->Raise();
    engine::Button* close = loot.MenuWindow->CloseButton;
    // Waits for both conditions, because the window can be visible before its close button accepts
    // a press.
    for (int i = 0; i < 900 && !(loot.MenuWindow->IsShown() && close->interactable); ++i) game.RunFrames(1);
    ASSERT_TRUE(loot.MenuWindow->IsShown() && close->interactable) << "the window has opened";
    game.RunFrames(60);  // the offer comes 0.35 s after the items are in
    ExpectEveryButtonReachable(game, "LevelFinished");
}

// The three items stand for the three rules of doubling. Currency 10 grows by the tutorial chest's
// first quantity, product 4 stays, and resource 6 becomes 12. The list is read before, during and
// after the advert, then the holdings are compared once the window closes.
TEST_F(InLevelInterfaceTest, TheLootWindowListsTheLootAndAWatchedAdvertDoublesItByTheRules) {
    HeadlessGame game(store);
    ReachPlay(game);
    GameAssets& assets = game.runner().assets();
    auto* loot = Part<LevelFinished_BM>(game, "LevelFinished");
    ASSERT_NE(loot, nullptr);
    ASSERT_NE(assets.tutorialChest, nullptr) << "the loot window knows the tutorial chest";
    // The window must hold this very chest, as the expected currency below is worked out from its
    // first entry.
    ASSERT_EQ(loot->ChestTutorial, assets.tutorialChest);
    const int chestFirst = assets.tutorialChest->ProcessedItems.front().Quantity;
    // With a quantity of 0 a currency that was never raised would look correct.
    ASSERT_GT(chestFirst, 0);

    const Gathered g = Gather(assets);
    OpenLootWindow(game, *loot);
    EXPECT_EQ(ListedQuantities(*loot), (std::vector<std::string>{"10", "4", "6"})) << "one slot per entry";

    // The offer is the scene's button, live on the rewarded advert of the stand-in network.
    AdShowHandler* offer = loot->AdHandlerDoubleLoot;
    ASSERT_TRUE(offer && offer->AdButton);
    ASSERT_TRUE(offer->offerShown);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with these words.
    EXPECT_EQ(offer->DescText->text.rfind("Double loot", 0), 0u) << offer->DescText->text;
    ASSERT_TRUE(offer->AdButton->enabled() && offer->AdButton->interactable) << "a rewarded advert is ready";
    auto& network = engine::DefaultStandIn();
    // The network object is shared, so the test counts the shows from here instead of expecting an
    // absolute number.
    const int shows = network.showsRequested;
    ASSERT_TRUE(game.runner().Tap(*offer->AdButton));
    EXPECT_EQ(network.showsRequested, shows + 1);
    EXPECT_TRUE(network.Showing());
    game.RunFrames(2);
    EXPECT_TRUE(Part<engine::Canvas>(game, "AdvertPanel")->enabled()) << "the advert is on screen";
    EXPECT_EQ(ListedQuantities(*loot), (std::vector<std::string>{"10", "4", "6"})) << "nothing before the reward";

    // The limit is eight seconds at sixty frames each; the wait ends as soon as the advert does.
    ASSERT_TRUE(RunUntil(game, [&] { return !network.Showing(); }, 60 * 8)) << "the advert runs its time";
    game.RunFrames(2);
    // A chest quantity of 5, for example, would make the list read 15, 4, 12.
    const std::vector<std::string> doubled{std::to_string(10 + chestFirst), "4", "12"};
    EXPECT_EQ(ListedQuantities(*loot), doubled) << "currency by the chest, product not, the rest doubled";
    EXPECT_FALSE(offer->offerShown) << "one window doubles once";

    ASSERT_TRUE(game.runner().Tap(*loot->MenuWindow->CloseButton));
    // Read straight after the tap with no frame between, so the credit has to be complete once the
    // close is handled.
    EXPECT_EQ(g.currency->Holding(), g.before[0] + 10 + chestFirst);
    EXPECT_EQ(g.product->Holding(), g.before[1] + 4);
    EXPECT_EQ(g.resource->Holding(), g.before[2] + 12);
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    // Keeps running for a while in the menu, so that a second, later credit would show up in the
    // holding.
    game.RunFrames(120);
    EXPECT_EQ(g.resource->Holding(), g.before[2] + 12) << "credited once";
}

// Follows the same path up to the tap on the offer, then leaves the advert before its time. No
// reward may come from that, and the loot must still be collected in the usual way.
TEST_F(InLevelInterfaceTest, AnAdvertClosedEarlyLeavesTheLootAsItWasAndTheWindowClosable) {
    HeadlessGame game(store);
    ReachPlay(game);
    auto* loot = Part<LevelFinished_BM>(game, "LevelFinished");
    ASSERT_NE(loot, nullptr);
    const Gathered g = Gather(game.runner().assets());
    OpenLootWindow(game, *loot);
    AdShowHandler* offer = loot->AdHandlerDoubleLoot;
    ASSERT_TRUE(offer->AdButton->interactable);

    ASSERT_TRUE(game.runner().Tap(*offer->AdButton));
    auto& network = engine::DefaultStandIn();
    ASSERT_TRUE(network.Showing());
    game.RunFrames(60);
    // The advert's own controls are checked like those of a window: a close button that could not
    // be pressed would trap the player.
    ExpectEveryButtonReachable(game, "AdsManager");
    // The player leaves the advert after a second.
    ASSERT_TRUE(game.runner().Tap(*Part<engine::Button>(game, "AdvertClose")));
    // A reward that arrived late would change the list within these frames.
    game.RunFrames(60);
    EXPECT_FALSE(network.Showing());
    EXPECT_EQ(ListedQuantities(*loot), (std::vector<std::string>{"10", "4", "6"}));
    EXPECT_TRUE(offer->offerShown) << "the offer stays out";

    // The back key is the window's continue control.
    engine::Input::PressBack();
    // Just the gathered amounts are credited, 10 and 6, with nothing added from the chest and
    // nothing doubled.
    EXPECT_EQ(g.currency->Holding(), g.before[0] + 10);
    EXPECT_EQ(g.resource->Holding(), g.before[2] + 6);
    EXPECT_TRUE(game.RunUntilState(GAME_STATE::MAIN_MENU, 900));
}

// Each way is run in a game of its own through the same checks: state, clock factor, hero and
// dialog while paused, then the first three of these again after continuing.
TEST_F(InLevelInterfaceTest, EachWayIntoThePauseHoldsTheClockAndThePartyUntilContinued) {
    // The button is looked up on each call because each way has a different game. A failed ASSERT
    // leaves only the lambda, so the loop checks for it after resuming.
    auto tapContinue = [this](HeadlessGame& g) {
        auto* resume = Part<engine::Button>(g, "ContinueButton");
        ASSERT_TRUE(resume && resume->interactable);
        ASSERT_TRUE(g.runner().Tap(*resume)) << "a tap on Continue reaches it";
    };
    struct Way {
        const char* name;
        std::function<void(HeadlessGame&)> pause;
        std::function<void(HeadlessGame&)> resume;
    };
    const Way ways[] = {
        {"pause button", [this](HeadlessGame& g) { ASSERT_TRUE(g.runner().Tap(*Part<engine::Button>(g, "PauseButton"))); },
         tapContinue},
        // The back key opens the pause, and on the dialog it is its continue control.
        {"back key", [](HeadlessGame&) { engine::Input::PressBack(); }, [](HeadlessGame&) { engine::Input::PressBack(); }},
        // A focus loss and regain leaves a dialog that the player can leave.
        {"focus loss", [](HeadlessGame&) { engine::Input::SetFocus(false); }, tapContinue},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // SetUp ran once for the whole test, so each way clears the statics and installs the clock
        // again by itself.
        testsupport::ResetAllStatics();
        engine::WallClock::SetCurrent(&clock);
        // A new store for each way, so that progress saved by one game cannot change how the next
        // one opens.
        engine::MemoryPreferences fresh;
        HeadlessGame game(fresh);
        ReachPlay(game);
        if (HasFatalFailure()) return;
        GameAssets& a = game.runner().assets();
        ASSERT_FALSE(a.activePlayers->Collection.empty());
        auto* hero = a.activePlayers->Collection[0];
        InGameMenu_BM* menu = InGameMenu_BM::instance;
        ASSERT_EQ(Globals::ActualGameState, GAME_STATE::GAME_ON);

        way.pause(game);
        game.RunFrames(2);
        // The focus returns before the checks, which shows that regaining it does not by itself
        // end the pause.
        if (std::string(way.name) == "focus loss") engine::Input::SetFocus(true);
        EXPECT_EQ(Globals::ActualGameState, GAME_STATE::GAME_PAUSED);
        EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 0.0f);
        EXPECT_TRUE(hero->Paused());
        // A copy of the position, not a reference, so it keeps the old value to compare with.
        const engine::Vec3 where = hero->transform().position();
        game.RunFrames(90);
        // Exact equality is right here: with the clock factor at 0 nothing may be added to the
        // position, however small.
        EXPECT_EQ(hero->transform().position().x, where.x) << "the party stands still";
        ASSERT_TRUE(menu->PauseGameDialog->MenuWindow->IsShown());
        ExpectEveryButtonReachable(game, "PauseGameDialog");

        way.resume(game);
        if (HasFatalFailure()) return;
        // Leaves time for the dialog to close before the state is read.
        game.RunFrames(60);
        EXPECT_EQ(Globals::ActualGameState, GAME_STATE::GAME_ON);
        EXPECT_FLOAT_EQ(Globals::InGameTime->TimeCoef(), 1.0f);
        EXPECT_FALSE(hero->Paused());
    }
}

// The autopilot plays real locations while two lists are built: the wave starts it reports and the
// banners seen on screen. They must agree in order and number.
TEST_F(InLevelInterfaceTest, EveryWaveOfRealLocationsShowsItsBanner) {
    HeadlessGame game(store, 3);
    // The device's clock moves with the frames, so the party heals between locations.
    engine::FrameWallClock frames(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    // This clock is local to the test, so the fixture's clock is put back before the test ends.
    engine::WallClock::SetCurrent(&frames);
    std::vector<std::string> waves;
    Autopilot::Observer seen;
    seen.waveStart = [&](long long, int wave, int) { waves.push_back("Wave " + std::to_string(wave)); };
    std::vector<std::string> ends;
    // The endings are gathered only for the failure message, to show how far the run came.
    seen.locationEnd = [&](long long, int location, Autopilot::Outcome outcome, int fought) {
        ends.push_back(std::to_string(location) + (outcome == Autopilot::Outcome::Won ? " won " : " lost ") +
                       std::to_string(fought));
    };
    // A banner counts when it comes up, or when a new text replaces the one up.
    std::vector<std::string> banners;
    bool up = false;
    {
        // The inner block ends the pilot before the clock is changed back and the lists are
        // compared.
        Autopilot pilot(game.runner(), 7, seen);
        game.Start();
        // The limit is an hour of play at sixty frames a second, 216000 frames.
        for (long long i = 0; i < 60LL * 60 * 60 && !pilot.Finished(); ++i) {
            // One frame at a time, so that the banner is looked at after each and none can come
            // and go unseen.
            pilot.Run(1);
            InGameMenu_BM* menu = InGameMenu_BM::instance;
            const bool shown = menu && menu->WaveNoCanvas->enabled();
            // The last banner is read only if one was up in the previous frame, so the list is
            // never empty at that point. A "Wave 1" that stays for many frames is one entry, and a
            // "Wave 1" that comes up anew in the next location is another.
            if (shown && (!up || banners.back() != menu->WaveNoText->text)) banners.push_back(menu->WaveNoText->text);
            up = shown;
        }
        ASSERT_TRUE(pilot.Finished());
    }
    engine::WallClock::SetCurrent(&clock);
    // More than one distinct wave must have been seen; otherwise a banner stuck on its first text
    // could still match.
    ASSERT_GT(std::set<std::string>(waves.begin(), waves.end()).size(), 1u) << ::testing::PrintToString(ends) << ::testing::PrintToString(waves);
    EXPECT_EQ(banners, waves);
}

TEST_F(InLevelInterfaceTest, TwoToastsOfOneFrameShowOneAfterTheOther) {
    HeadlessGame game(store);
    ReachPlay(game);
    auto* toast = Part<GlobalMessage>(game, "GlobalMessage");
    ASSERT_NE(toast, nullptr);
    GameAssets& a = game.runner().assets();
    // No frame runs between the two raises, so the second arrives before the first could have been
    // shown.
    a.events->GlobalMessageEvent->Raise("First news", nullptr);
    a.events->GlobalMessageEvent->Raise("Second news", nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < 60 * 10; ++i) {
        game.RunFrames(1);
        const std::string& text = toast->MessageText->text;
        // A text is recorded only when it differs from the last one, so a toast that stays up is
        // one entry. Losing the first message, or showing the two in the wrong order, would change
        // the list.
        if (toast->Canvas->enabled() && !text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"First news", "Second news"}));
}

TEST_F(InLevelInterfaceTest, MusicAndSoundsPlayAtTheStoredVolumesAndThePauseSwitchesChangeThem) {
    // Written before the game is built, because it reads its volumes as it starts. They are stored
    // in hundredths: 30 becomes a source volume of 0.3 and 70 becomes 0.7.
    store.SetInt("MusicVolume", 30);
    store.SetInt("SoundsVolume", 70);
    HeadlessGame game(store);
    ReachPlay(game);
    AudioManager* audio = AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(audio->MusicClipsMenu.empty());
    for (engine::AudioClip* clip : audio->MusicClipsMenu) {
        ASSERT_NE(clip, nullptr);
        // Checks that the path of each menu track leads to a file on disk, which a clip pointer
        // alone does not prove.
        EXPECT_TRUE(std::filesystem::exists(clip->path)) << clip->path;
    }
    EXPECT_TRUE(audio->MusicAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(audio->MusicAudioSource->volume, 0.3f);

    auto* loot = Part<LevelFinished_BM>(game, "LevelFinished");
    ASSERT_TRUE(loot->ShowSound && loot->LootShownSound) << "the loot window has its sounds";
    // A source keeps its last one-shot after the sound has ended. A clip can therefore be proved
    // silent only if it has not played before, which is why ShowSound is used here and
    // LootShownSound after the switch.
    auto played = [&](engine::AudioClip* clip) {
        return std::any_of(audio->SoundsAudioSources.begin(), audio->SoundsAudioSources.end(),
                           [&](engine::AudioSource* s) { return s->lastOneShot() == clip; });
    };
    Globals::Config_events->PlaySoundEvent->Raise(loot->ShowSound);
    EXPECT_TRUE(played(loot->ShowSound));
    for (engine::AudioSource* source : audio->SoundsAudioSources) EXPECT_FLOAT_EQ(source->volume, 0.7f);

    InGameMenu_BM::instance->ShowPauseGameDialog();
    game.RunFrames(60);
    PauseGame_BM* pause = InGameMenu_BM::instance->PauseGameDialog;
    // Both switches start as on because neither stored volume is 0; ChangeValue flips them, so the
    // later steps depend on this.
    ASSERT_TRUE(pause->SoundsToggleButton->OnOffValue() && pause->MusicToggleButton->OnOffValue());
    pause->SoundsToggleButton->ChangeValue();
    pause->MusicToggleButton->ChangeValue();
    game.RunFrames(30);
    EXPECT_EQ(Globals::GameStats->SoundsVolume, 0);
    // The fallback of -1 tells a saved 0 apart from a missing key.
    EXPECT_EQ(store.GetInt("MusicVolume", -1), 0) << "saved";
    EXPECT_FALSE(audio->MusicAudioSource->isPlaying());
    Globals::Config_events->PlaySoundEvent->Raise(loot->LootShownSound);
    // Silent at volume 0, and this clip has not played earlier in the test, so no older one-shot
    // can be mistaken for it.
    EXPECT_FALSE(played(loot->LootShownSound)) << "sounds are off";

    pause->SoundsToggleButton->ChangeValue();
    pause->MusicToggleButton->ChangeValue();
    game.RunFrames(30);
    // Switching back on gives 50 for both, not the earlier 70 and 30, so the sources end at 0.5.
    EXPECT_EQ(store.GetInt("SoundsVolume", -1), 50);
    EXPECT_TRUE(audio->MusicAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(audio->MusicAudioSource->volume, 0.5f);
    Globals::Config_events->PlaySoundEvent->Raise(loot->LootShownSound);
    EXPECT_TRUE(played(loot->LootShownSound));
    for (engine::AudioSource* source : audio->SoundsAudioSources) EXPECT_FLOAT_EQ(source->volume, 0.5f);
}

}  // namespace
