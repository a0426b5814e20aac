/*
 * Drives the audio components through a small engine scene and checks music playback, the sound
 * source pool and two kinds of volume fade. Each test calls Build first, which creates the
 * AudioManager with its sources and clips, then calls the manager or adds a fader and steps frames
 * to let time pass. Volumes pass through the shared Globals::GameStats, so the statics are reset
 * before and after each test. Frames count as one sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/Audio/AudioSourceVolumer.h"
#include "Scripts_BM/Audio/MusicClipsSwitch.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/StaticsReset.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    // Must run before a test touches audio, which is null until the scene's builder has run. Zero
    // for either count leaves that list empty.
    void Build(int sources, int musicClips) {
        // The counts are captured by value, so the builder holds no reference to Build's
        // parameters.
        engine.scenes().Register(0, "audio", [=, this](engine::Scene& s) {
            audio = s.CreateObject("audio")->AddComponent<AudioManager>();
            audio->MusicAudioSource = s.CreateObject("music")->AddComponent<engine::AudioSource>();
            for (int i = 0; i < sources; ++i)
                audio->SoundsAudioSources.push_back(s.CreateObject("sfx")->AddComponent<engine::AudioSource>());
            for (int i = 0; i < musicClips; ++i) audio->MusicClipsMenu.push_back(&clips[static_cast<std::size_t>(i)]);
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        engine.Step();
    }
    void SetUp() override { testsupport::ResetAllStatics(); }
    // Scenes are unloaded first, so their objects go away while the statics are still in place.
    void TearDown() override {
        engine.scenes().UnloadAll();
        testsupport::ResetAllStatics();
    }

    engine::Engine engine;
    AudioManager* audio = nullptr;
    // Sources hold plain pointers to these clips; being declared after the engine they are
    // destroyed before it, which is fine once TearDown has unloaded the scenes.
    engine::AudioClip clips[3];
    engine::AudioClip sound;
};

TEST_F(AudioManagerTest, VolumesAreStoredAsPercentagesRoundedHalfToEvenAndReachTheSources) {
    Build(2, 1);
    struct Case {
        float value;
        int stored;
    };
    // 0.125 is the rounding case: 12.5 percent lies halfway and goes to the even 12, where
    // rounding half up would give 13. The source then plays at 0.12, the stored value, not at
    // 0.125.
    for (const Case c : std::vector<Case>{{0.5f, 50}, {0.125f, 12}, {0.37f, 37}, {1.0f, 100}}) {
        SCOPED_TRACE(c.value);
        audio->ChangeSoundsVolume(c.value);
        audio->ChangeMusicVolume(c.value);
        EXPECT_EQ(Globals::GameStats->SoundsVolume, c.stored);
        EXPECT_EQ(Globals::GameStats->MusicVolume, c.stored);
        EXPECT_FLOAT_EQ(audio->SoundsAudioSources[1]->volume, static_cast<float>(c.stored) / 100.0f);
        EXPECT_FLOAT_EQ(audio->MusicAudioSource->volume, static_cast<float>(c.stored) / 100.0f);
    }
}

TEST_F(AudioManagerTest, MusicFollowsTheMusicVolume) {
    Build(1, 3);
    // Set before Initialize, so the manager starts with the music already off.
    Globals::GameStatsOrCreate().MusicVolume = 0;
    audio->Initialize();
    EXPECT_FALSE(audio->MusicAudioSource->isPlaying());
    EXPECT_FALSE(audio->enabled()) << "the watcher stays off";

    audio->ChangeMusicVolume(0.5f);
    EXPECT_TRUE(audio->MusicAudioSource->isPlaying()) << "raising the volume starts a clip at once";
    EXPECT_TRUE(audio->enabled());
    audio->ChangeMusicVolume(0);
    EXPECT_FALSE(audio->MusicAudioSource->isPlaying());
    EXPECT_FALSE(audio->enabled());
}

TEST_F(AudioManagerTest, AnEndedClipIsReplacedOnlyAfterTheFirstThreeSeconds) {
    Build(1, 2);
    audio->Initialize();
    ASSERT_TRUE(audio->MusicAudioSource->isPlaying());
    audio->MusicAudioSource->Stop();  // the clip ends early
    // 170 frames stay below three seconds; the 20 below bring the total to 190, about 3.17 s,
    // which crosses the limit.
    engine.RunFrames(170);            // about 2.8 s
    EXPECT_FALSE(audio->MusicAudioSource->isPlaying());
    engine.RunFrames(20);
    EXPECT_TRUE(audio->MusicAudioSource->isPlaying());
    EXPECT_NE(audio->MusicAudioSource->clip, nullptr);
}

TEST_F(AudioManagerTest, SoundsGoRoundThePoolStartingWithTheSecondSource) {
    Build(3, 1);
    std::vector<int> used;
    for (int i = 0; i < 4; ++i) {
        audio->PlaySound(&sound);
        for (int s = 0; s < 3; ++s)
            if (audio->SoundsAudioSources[static_cast<std::size_t>(s)]->lastOneShot() == &sound) {
                used.push_back(s);
                // Clears the mark on the source just used, so the next round finds only the source
                // that its own PlaySound picked.
                audio->SoundsAudioSources[static_cast<std::size_t>(s)]->PlayOneShot(nullptr);
            }
    }
    // With three sources the index runs 1, 2, then wraps to 0 and comes back to 1.
    EXPECT_EQ(used, (std::vector<int>{1, 2, 0, 1}));

    audio->ChangeSoundsVolume(0);
    audio->PlaySound(&sound);
    // A null clip is accepted too and leaves the sources untouched.
    audio->PlaySound(nullptr);
    for (auto* source : audio->SoundsAudioSources) EXPECT_EQ(source->lastOneShot(), nullptr) << "sounds off: nothing plays";
}

TEST_F(AudioManagerTest, EmptyClipListsAndPoolsPlayNothing) {
    Build(0, 0);
    audio->Initialize();  // music on by default, but there is no clip
    EXPECT_FALSE(audio->MusicAudioSource->isPlaying());
    EXPECT_FALSE(audio->enabled());
    EXPECT_EQ(audio->GetClip({}), nullptr);
    EXPECT_EQ(audio->GetSoundsAudioSource(), nullptr);
    audio->PlaySound(&sound);
    engine.RunFrames(200);
    EXPECT_FALSE(audio->MusicAudioSource->isPlaying());
}

TEST_F(AudioManagerTest, TheSwitchFadesOutReportsTheMidpointFadesInAndReportsTheEnd) {
    Build(0, 0);
    auto* sw = audio->gameObject().AddComponent<MusicClipsSwitch>();
    int half = 0, finished = 0;
    // The callbacks count their calls, so a midpoint or end reported twice would show up as 2.
    sw->Go(audio->MusicAudioSource, 0.8f, [&] { ++half; }, [&] { ++finished; });
    engine.RunFrames(6);  // 0.1 s of 0.2
    EXPECT_NEAR(audio->MusicAudioSource->volume, 0.4f, 0.1f);
    EXPECT_EQ(half, 0);
    // 14 frames in all, about 0.23 s: past the 0.2 s fade out but still inside the fade in.
    engine.RunFrames(8);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(finished, 0);
    // 28 frames, about 0.47 s, outlast both fades of 0.2 s.
    engine.RunFrames(14);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(audio->MusicAudioSource->volume, 0.8f);
}

TEST_F(AudioManagerTest, TheFaderHandsTheClipBackWhenQuietAndRestoresTheVolume) {
    Build(0, 0);
    auto* fader = audio->gameObject().AddComponent<AudioSourceVolumer>();
    fader->AudioSource = audio->MusicAudioSource;
    engine::AudioClip* handed = nullptr;
    // The volume check inside the callback counts only if the callback runs, which the later check
    // on handed proves.
    fader->Go(0.6f, &clips[1], [&](engine::AudioClip* c) {
        handed = c;
        EXPECT_FLOAT_EQ(audio->MusicAudioSource->volume, 0.0f) << "the swap happens at silence";
    });
    engine.RunFrames(15);  // a quarter second of the half-second fade out
    EXPECT_NEAR(audio->MusicAudioSource->volume, 0.3f, 0.05f);
    EXPECT_EQ(handed, nullptr);
    // 35 frames, about 0.58 s, pass the end of the fade out; the next 40 cover the fade in.
    engine.RunFrames(20);
    EXPECT_EQ(handed, &clips[1]);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(audio->MusicAudioSource->volume, 0.6f);
    EXPECT_FALSE(fader->enabled());
}

}  // namespace
