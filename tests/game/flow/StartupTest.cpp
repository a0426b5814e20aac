/*
 * Boots the whole game headless and checks the order of scenes, the changes of game state and the
 * values left in the store. A restart is played as a second HeadlessGame over the same store, so
 * what the first one saved decides the route of the second. The last test looks instead at the
 * event wiring of the running main scene and requires that no list names a channel twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>

#include "Scripts/Managers/EventManager.h"
#include "Scripts/SceneTools/Intro.h"
#include "Scripts/SceneTools/ScenesInitializer.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Image.h"
#include "support/FakeWallClock.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "support/StaticsReset.h"

using testsupport::HeadlessGame;
using Events = std::vector<std::string>;

namespace {

// The base fixture supplies the store and the clock that the tests read.
class StartupTest : public testsupport::WholeGameTest {};

TEST_F(StartupTest, AFreshInstallGoesThroughTheIntroAndEntersTheFirstLocation) {
    {
        HeadlessGame game(store);
        game.Start();
        // The limit is 900 frames, 15 s at 60 a second. The 120 frames that follow give the level
        // time to reach its encounter.
        ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
        game.RunFrames(120);
        // Scene 3 loads while scene 2 is still there, and scene 2 is unloaded only afterwards.
        EXPECT_EQ(game.SceneEvents(), (Events{"load 0", "unload 0", "load 1", "unload 1", "load 2", "load 3", "unload 2"}));
        // The first start never shows the main menu first; the level goes on to its opening
        // encounter.
        EXPECT_EQ(game.StateEvents(),
                  (Events{"state INITIALIZING>GAME_ON", "state GAME_ON>GAME_ON", "state GAME_ON>ENCOUNTER"}));
    }
    EXPECT_EQ(store.GetInt("IntroShown", 0), 1);
    // The fallback is 1, so a key that was never written fails the check instead of passing as 0.
    EXPECT_EQ(store.GetInt("FirstGameStart", 1), 0);
    // The first-start date is the local date in its 64-bit binary form, kind bits and all.
    const std::string text = store.GetString("DateOfFirstGameStart", "");
    std::int64_t binary = 0;
    // from_chars reports success as a default errc. A missing date reads as an empty text, which
    // has no digits and fails here.
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), binary).ec, std::errc());
    const DateTime stored = DateTime::FromBinary(binary);
    EXPECT_EQ(stored.kind, DateTimeKind::Local);
    // The fixture's clock supplies the time, so the stored date can be compared exactly.
    EXPECT_EQ(stored.ToTimePoint(), clock.now);
}

TEST_F(StartupTest, ARestartSkipsTheIntroAndOpensTheMainMenu) {
    {
        HeadlessGame first(store);
        first.Start();
        ASSERT_TRUE(first.RunUntilState(GAME_STATE::GAME_ON, 900));
        first.RunFrames(60);
    }
    // Begins only after the first game has been destroyed, so nothing but the store and the
    // statics can carry over.
    HeadlessGame second(store);
    second.Start();
    ASSERT_TRUE(second.RunUntilState(GAME_STATE::MAIN_MENU, 900));
    second.RunFrames(120);
    EXPECT_EQ(second.SceneEvents(), (Events{"load 0", "unload 0", "load 2", "load 3", "unload 2"}));
    EXPECT_EQ(second.StateEvents(), (Events{"state INITIALIZING>MAIN_MENU", "state MAIN_MENU>MAIN_MENU"}));
}

}  // namespace

namespace {

// Every channel of the main scene's wiring is named by one entry: a second entry would drop
// the first one's listeners without a word.
template <class Entries> std::vector<const void*> Named(const Entries& entries) {
    // Channels are kept as untyped addresses because the lists hold different event types. The
    // member name is chosen at compile time: GameEvent where the entry has one, otherwise Event.
    std::vector<const void*> channels;
    for (const auto& entry : entries) {
        if constexpr (requires { entry.GameEvent; })
            channels.push_back(entry.GameEvent);
        else
            channels.push_back(entry.Event);
    }
    return channels;
}

TEST_F(StartupTest, TheMainScenesWiringNamesEachChannelOnce) {
    HeadlessGame game(store);
    game.Start();
    ASSERT_TRUE(game.RunUntilState(GAME_STATE::GAME_ON, 900));
    const EventManager* events = nullptr;
    for (const auto& scene : game.engine().scenes().loadedScenes())
        for (const auto& object : scene->objects())
            if (auto* found = object->GetComponent<EventManager>()) events = found;
    ASSERT_NE(events, nullptr);
    std::vector<std::vector<const void*>> lists = {
        Named(events->GameEventsEntries),      Named(events->GameStateEventsEntries),
        Named(events->LocationEventsEntries),  Named(events->AudioEventEntries),
        Named(events->GlobalMessageEventsEntries), Named(events->ProcessedIndexedItemEventsEntries),
        Named(events->CharacterEventsEntries), Named(events->CharacterCharacterEventsEntries),
        Named(events->CharacterFloatEventsEntries), Named(events->EncounterEventsEntries),
        Named(events->BoolEventsEntries),      Named(events->FloatCallbackEventsEntries),
        Named(events->IntEventsEntries)};
    for (auto& channels : lists) {
        // Sorting by address puts equal channels side by side, so A, B, A becomes A, A, B and
        // adjacent_find stops at the pair. Each list is checked alone, and two null entries would
        // also count as a repeat.
        std::sort(channels.begin(), channels.end());
        EXPECT_EQ(std::adjacent_find(channels.begin(), channels.end()), channels.end());
    }
}

}  // namespace
