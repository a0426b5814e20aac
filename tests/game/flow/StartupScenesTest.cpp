/*
 * Runs the start-up components in scenes that hold little else and checks which scene they load
 * next and what they store. The fixture keeps scenes 1 and 2 empty and records the index of each
 * scene loaded, while Load rebuilds scene 0 for the case at hand. Components act only when the
 * engine is stepped after Load, so a test can set the store and the fields first. The last test
 * uses no fixture and opens the main scene of the whole headless game directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scripts/SceneTools/Intro.h"
#include "Scripts/SceneTools/ScenesInitializer.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"

namespace {

// The start-up components in scenes of their own: 0 holds the component under test, 1 and
// 2 are empty stand-ins for the intro and loading scenes.
class StartupScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // Set after the reset, which would otherwise be free to undo it.
        LoadSaveTools::SetStore(&store);
        for (int i = 1; i <= 2; ++i) engine.scenes().Register(i, "stand-in", [](engine::Scene&) {});
        engine.scenes().SubscribeLoaded([this](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.buildIndex()); });
    }
    // Runs before the fixture's members are destroyed, so the statics let go of the store while it
    // still exists.
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Registering index 0 again replaces the previous builder, so a test may call this repeatedly.
    // The list is cleared at the end to drop the load of scene 0 itself, leaving only what the
    // component asks for.
    void Load(std::function<void(engine::Scene&)> builder) {
        engine.scenes().Register(0, "under test", std::move(builder));
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        loaded.clear();
    }

    engine::MemoryPreferences store;
    engine::Engine engine;
    std::vector<int> loaded;
};

TEST_F(StartupScenesTest, TheFirstSceneChoosesTheIntroOnlyWhileItHasNotBeenShown) {
    struct Case {
        int introShown;
        int introSceneIndex;
        int expected;
    };
    // With the flag unset and an intro at index 1, scene 1 follows. With the flag set, scene 2
    // does.
    const Case cases[] = {{0, 1, 1}, {1, 1, 2}, {0, 0, 2}};  // index 0: there is no intro scene
    for (const auto& c : cases) {
        store.SetInt("IntroShown", c.introShown);
        Load([&c](engine::Scene& s) {
            auto* init = s.CreateObject("init")->AddComponent<ScenesInitializer>();
            init->IntroSceneIndex = c.introSceneIndex;
            init->LoadingSceneIndex = 2;
        });
        engine.Step();
        EXPECT_EQ(loaded, (std::vector<int>{c.expected})) << "IntroShown " << c.introShown << ", intro scene " << c.introSceneIndex;
        // Holds in the cases that skip the intro too, so it marks that start-up was passed
        // through, not that the intro was seen.
        EXPECT_TRUE(Globals::IntroSceneUsed);
        EXPECT_NE(Globals::GameStats, nullptr);
    }
}

TEST_F(StartupScenesTest, AnIntroWithoutAStoryStoresTheFlagAndCoversOnTheWayToLoading) {
    store.SetInt("MusicVolume", 0);  // sounds stay at their default of 50
    engine::AudioClip music, sounds;
    Intro* intro = nullptr;
    Load([&](engine::Scene& s) {
        auto* faderObject = s.CreateObject("fader");
        auto* fader = faderObject->AddComponent<Fader>();
        fader->Canvas = faderObject->AddComponent<engine::Canvas>();
        fader->FadedImage = faderObject->AddComponent<engine::Image>();
        intro = s.CreateObject("intro")->AddComponent<Intro>();
        intro->AllScreenFader = fader;
        intro->LoadingSceneIndex = 2;
        intro->MusicAudioSource = s.CreateObject("music")->AddComponent<engine::AudioSource>();
        intro->MusicAudioSource->clip = &music;
        intro->SoundsAudioSource = s.CreateObject("sounds")->AddComponent<engine::AudioSource>();
        intro->SoundsAudioSource->clip = &sounds;
        intro->MusicBlockedIcon = s.CreateObject("icon")->AddComponent<engine::Image>();
    });
    engine.Step();  // Start
    EXPECT_EQ(intro->musicVolume, 0);
    EXPECT_EQ(intro->soundsVolume, 50);
    // A volume of 0 keeps the music from starting and shows the blocked icon, while the sounds
    // play at 50.
    EXPECT_FALSE(intro->MusicAudioSource->isPlaying());
    EXPECT_TRUE(intro->SoundsAudioSource->isPlaying());
    EXPECT_TRUE(intro->MusicBlockedIcon->enabled());
    EXPECT_EQ(store.GetInt("IntroShown", 0), 1) << "stored and flushed at once";
    EXPECT_GE(store.FlushCount(), 1);

    int frames = 0;
    // The bound of 120 frames turns a load that never comes into a failed check instead of an
    // endless loop.
    while (loaded.empty() && frames < 120) {
        engine.Step();
        ++frames;
    }
    EXPECT_EQ(loaded, (std::vector<int>{2}));
    // 0.5 s is 30 frames, and one more brings the load. The tolerance accepts 30 to 32.
    EXPECT_NEAR(frames, 31, 1) << "the loading scene follows the 0.5 s cover";
}

TEST_F(StartupScenesTest, ABoundIntroStoryDecidesWhenTheIntroEnds) {
    Intro* intro = nullptr;
    int played = 0;
    Load([&](engine::Scene& s) {
        intro = s.CreateObject("intro")->AddComponent<Intro>();
        intro->LoadingSceneIndex = 2;
        intro->OnShowIntroPlayback.push_back([&] { ++played; });
    });
    // One second is twice the cover time of the previous test, so a load that did not wait for the
    // story would show up here.
    engine.RunFrames(60);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(store.GetInt("IntroShown", 0), 0);
    // This intro has no fader, so the next scene loads on the very next step, and only now is the
    // flag stored.
    intro->IntroFinish();  // the story has ended
    engine.Step();
    EXPECT_EQ(loaded, (std::vector<int>{2}));
    EXPECT_EQ(store.GetInt("IntroShown", 0), 1);
}

TEST(MainSceneAloneTest, AMainSceneOpenedOnItsOwnInitialisesItself) {
    testsupport::ResetAllStatics();
    engine::MemoryPreferences store;
    {
        // The game lives in an inner scope so that it is gone before the final reset, while the
        // store outlives it.
        testsupport::HeadlessGame game(store);
        game.engine().scenes().LoadScene(3);  // no start-up scenes before it
        game.engine().scenes().ProcessPending();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 300));
        EXPECT_FALSE(Globals::IntroSceneUsed);
        EXPECT_EQ(game.StateEvents().front(), "state INITIALIZING>GAME_ON");
    }
    EXPECT_EQ(store.GetInt("IntroShown", 0), 0) << "the intro flag is the intro scene's alone";
    testsupport::ResetAllStatics();
}

}  // namespace
