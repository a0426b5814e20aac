/*
 * Starts the whole game headless on an empty in-memory store and checks that its services work
 * together once play begins. Music must be playing and both kinds of advert ready. Two events are
 * then raised on the shared settings' channels, a message and a sound, and the effect is looked
 * for at the far end: the toast in the main scene and the audio sources.
 */
#include <gtest/gtest.h>

#include "Scripts/Ads/AdsManager.h"
#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"

namespace {

TEST(ServicesFlowTest, TheFirstStartPlaysMusicLoadsTheAdvertsAndWiresTheToast) {
    testsupport::ResetAllStatics();
    testsupport::FakeWallClock clock;
    engine::WallClock::SetCurrent(&clock);
    engine::MemoryPreferences store;
    {
        // The inner scope destroys the game before the closing reset of the statics, and before
        // the store and clock that it runs on.
        testsupport::HeadlessGame game(store);
        game.Start();
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));

        ASSERT_NE(AudioManager::instance, nullptr);
        EXPECT_TRUE(AudioManager::instance->MusicAudioSource->isPlaying()) << "music is on at the default volume";
        ASSERT_NE(AdsManager::instance, nullptr);
        EXPECT_TRUE(AdsManager::instance->Rewarded.IsAdReady());
        EXPECT_TRUE(AdsManager::instance->Interstitial.IsAdReady());
        ASSERT_NE(SideQuestsManager::instance, nullptr);

        engine::Scene* main = game.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
        ASSERT_NE(main, nullptr);
        engine::GameObject* toast = main->Find("GlobalMessage");
        ASSERT_NE(toast, nullptr);
        const GlobalMessage* message = toast->GetComponent<GlobalMessage>();
        ASSERT_NE(message, nullptr);
        ASSERT_NE(Globals::Config_events, nullptr);
        Globals::Config_events->GlobalMessageEvent->Raise("Found a chest", nullptr);
        EXPECT_EQ(message->MessageText->text, "Found a chest") << "the channel reaches the toast";
        EXPECT_FALSE(message->Ready);
        // Ready is false while the message is up; within these 180 frames the toast must be free
        // for the next one.
        game.RunFrames(60 * 3);
        EXPECT_TRUE(message->Ready);

        // The play-sound channel reaches the pool.
        ASSERT_NE(Globals::Config_audio, nullptr);
        ASSERT_NE(Globals::Config_audio->TapClip, nullptr) << "the tap sound comes from the audio settings";
        Globals::Config_events->PlaySoundEvent->Raise(Globals::Config_audio->TapClip);
        bool played = false;
        // Which source of the pool takes the clip is left open, so one match among them is enough.
        for (auto* source : AudioManager::instance->SoundsAudioSources)
            played = played || source->lastOneShot() == Globals::Config_audio->TapClip;
        EXPECT_TRUE(played);
    }
    testsupport::ResetAllStatics();
}

}  // namespace
