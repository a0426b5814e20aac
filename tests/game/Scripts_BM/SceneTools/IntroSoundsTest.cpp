// The intro's sound button: off turns music and sounds to 0, stops both sources, shows the
// music-blocked icon and saves both volumes at once; on brings both back at 50. While the
// stored sounds volume is 0 the lightning stays silent.

#include <gtest/gtest.h>

#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts_BM/SceneTools/Intro_BM.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "support/StaticsReset.h"

namespace {

// Works the intro's button and sound calls directly, without running a single frame, and checks
// the sources, the icon and the stored volumes after each call. The intro reads and writes its
// volumes through LoadSaveTools, which SetUp points at an in-memory store, so the tests see what
// was saved. ToggleSounds flips the state, so the order of the calls decides what each one does.
class IntroSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // Set after the reset, so the fresh statics work on this test's own store.
        LoadSaveTools::SetStore(&store);
        engine.scenes().Register(0, "intro", [this](engine::Scene& s) {
            engine::GameObject* object = s.CreateObject("intro");
            object->SetActive(false);  // its start-up is not what is looked at here
            intro = object->AddComponent<Intro_BM>();
            intro->MusicAudioSource = s.CreateObject("music")->AddComponent<engine::AudioSource>();
            intro->SoundsAudioSource = s.CreateObject("sounds")->AddComponent<engine::AudioSource>();
            intro->MusicBlockedIcon = s.CreateObject("blocked")->AddComponent<engine::Image>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    engine::MemoryPreferences store;
    engine::Engine engine;
    Intro_BM* intro = nullptr;
};

TEST_F(IntroSoundsTest, TheSoundButtonTurnsBothVolumesOffAndOnAndTheLightningFollowsTheStoredVolume) {
    auto* thunder = engine::AssetRegistry::Instance().Create<engine::AudioClip>("Thunder");
    auto* theme = engine::AssetRegistry::Instance().Create<engine::AudioClip>("Theme");
    // Length and looping make it a clip that goes on playing, so only the button can be what stops
    // it.
    theme->length = 10;
    intro->MusicAudioSource->clip = theme;
    intro->MusicAudioSource->loop = true;
    intro->MusicAudioSource->Play();
    intro->PlaySound(thunder);
    EXPECT_EQ(intro->SoundsPlayed(), 1) << "the default volume is 50";
    EXPECT_EQ(intro->SoundsAudioSource->lastOneShot(), thunder);

    intro->ToggleSounds();
    // The fallback of -1 tells a saved 0 from a value that was never saved.
    EXPECT_EQ(store.GetInt("MusicVolume", -1), 0);
    EXPECT_EQ(store.GetInt("SoundsVolume", -1), 0);
    EXPECT_FALSE(intro->MusicAudioSource->isPlaying());
    EXPECT_TRUE(intro->MusicBlockedIcon->enabled());
    intro->PlaySound(thunder);
    EXPECT_EQ(intro->SoundsPlayed(), 1) << "silent while the sounds are off";

    intro->ToggleSounds();
    EXPECT_EQ(store.GetInt("MusicVolume", -1), 50);
    EXPECT_EQ(store.GetInt("SoundsVolume", -1), 50);
    EXPECT_TRUE(intro->MusicAudioSource->isPlaying());
    EXPECT_FALSE(intro->MusicBlockedIcon->enabled());
    intro->PlaySound(thunder);
    // Called while the sounds are on, so only the null clip can keep it silent: the count goes
    // from 1 to 2 for both calls together.
    intro->PlaySound(nullptr);
    EXPECT_EQ(intro->SoundsPlayed(), 2) << "a clip that is not set plays nothing";
}

}  // namespace
