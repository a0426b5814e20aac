// The real window on a display (Xvfb in CI): it opens, taps and the back key reach the game's
// handlers through SDL's own event queue, and audio sources play through the mixer.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/SdlBackend.h"
#include "support/SdlEvents.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

using namespace engine;

namespace {

// The fixture opens a software-rendered window over an empty temporary assets folder, makes it the
// current backend and audio output, and loads one bare scene into a fresh engine. No game runs
// here: each test builds the few objects it needs in that scene. Input is checked by queueing SDL
// events and polling them in one go, sound by playing sources against the real clock.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display and no xvfb-run: the window cannot be shown here";
        // Named after the running test. It stays empty when the display check above skips, which
        // is what TearDown looks at.
        dir = testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // No sound card on a test machine: SDL's dummy device still runs the mixer in real time.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlBackendOptions options;
        options.assetsDir = dir.string();
        options.softwareRenderer = true;
        std::string error;
        backend = SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
        Backend::SetCurrent(backend.get());
        AudioOutput::SetCurrent(backend.get());
        engine.emplace();
        // The callback hands the built scene to the fixture, so scene is null until the load has
        // been processed.
        engine->scenes().Register(0, "window", [this](Scene& s) { scene = &s; });
        engine->scenes().LoadScene(0);
        engine->scenes().ProcessPending();
    }
    void TearDown() override {
        engine.reset();  // every audio source goes before the mixer
        backend.reset();
        // Removed only after the backend that was given this folder is gone.
        if (!dir.empty()) std::filesystem::remove_all(dir);
        testsupport::ResetAllStatics();
    }
    // SDL_PushEvent gives 1 on success, 0 when a filter drops the event and a negative number on
    // error, so both other outcomes fail. SDL copies the event, so the local parameter is enough.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    std::filesystem::path dir;
    std::unique_ptr<SdlBackend> backend;
    std::optional<Engine> engine;
    Scene* scene = nullptr;
};

TEST_F(WindowTest, TapsBackKeyAndFocusReachTheGame) {
    ASSERT_NE(SDL_GetWindowID(backend->window()), 0u);
    // The display's own notices of the new window (shown, focused) come first.
    SDL_Delay(100);
    // Polled before any handler is added, so these early notices do not end up in the focus list.
    backend->PollEvents(engine->scenes());
    EXPECT_EQ(backend->screenSize(), Vec2(1280, 720));

    GameObject* root = scene->CreateObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* o = scene->CreateObject("Play", &root->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = {-300, 100};  // centre at (340, 260) on the screen
    // With the centre at (340, 260) the button covers x 240 to 440 and y 220 to 300. The anchored
    // y of 100 points up, so on a 720 high screen it gives 360 - 100 = 260.
    rt->sizeDelta = {200, 80};
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = o->AddComponent<Image>();
    int clicks = 0, backs = 0;
    std::vector<bool> focus;
    button->onClick.push_back([&] { ++clicks; });
    Input::AddBackKeyHandler([&] { ++backs; });
    Input::AddFocusHandler([&](bool has) { focus.push_back(has); });

    SDL_Window* w = backend->window();
    ASSERT_TRUE(testsupport::PushMouse(w, SDL_MOUSEBUTTONDOWN, 340, 260));
    // Released two pixels away from the press but still on the button, which has to count as a
    // click.
    ASSERT_TRUE(testsupport::PushMouse(w, SDL_MOUSEBUTTONUP, 342, 262));
    ASSERT_TRUE(testsupport::PushMouse(w, SDL_MOUSEBUTTONDOWN, 900, 500));  // off the button
    ASSERT_TRUE(testsupport::PushMouse(w, SDL_MOUSEBUTTONUP, 900, 500));
    ASSERT_TRUE(testsupport::PushKey(w, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    ASSERT_TRUE(testsupport::PushKey(w, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true));  // held down: still one press
    ASSERT_TRUE(testsupport::PushKey(w, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    ASSERT_TRUE(testsupport::PushFocus(w, false));

    // One poll handles everything queued above, in the order it was pushed.
    EXPECT_TRUE(backend->PollEvents(engine->scenes()));
    EXPECT_EQ(clicks, 1);
    // Escape and the back key count once each, and the repeated Escape adds nothing.
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(Input::GetBackKeyDown());
    // Looks for a loss anywhere in the list instead of comparing the whole list, since the display
    // may send focus notices of its own.
    EXPECT_NE(std::find(focus.begin(), focus.end(), false), focus.end()) << "the focus loss was not reported";
    backend->Render(engine->scenes());

    // Sent after the other events have been polled, so the false result can only come from the
    // quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(backend->PollEvents(engine->scenes())) << "closing the window ends the game";
}

TEST_F(WindowTest, AClipThatRunsOutStopsItsSource) {
    if (!backend->audioOpen()) GTEST_SKIP() << "the mixer cannot open here";
    // Written into the assets folder because the clip names its file by a relative path.
    ASSERT_TRUE(testsupport::WriteToneWav(dir / "blip.wav", 880, 0.1));
    AudioClip blip;
    blip.path = "blip.wav";
    blip.length = 0.1f;
    AudioClip missing;
    missing.path = "nowhere.wav";
    auto* source = scene->CreateObject("Sound")->AddComponent<AudioSource>();
    auto* silent = scene->CreateObject("Silent")->AddComponent<AudioSource>();

    // The sources hold pointers to clips that are local to this test, and both are stopped before
    // it ends.
    source->clip = &blip;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    silent->clip = &missing;
    silent->Play();  // no sound file: it keeps playing until stopped, as headless
    // The clip lasts 0.1 seconds, so three seconds is only a ceiling. The loop leaves as soon as
    // the source stops, and the check after it tells a finished clip from a timeout.
    const Uint32 until = SDL_GetTicks() + 3000;
    while (source->isPlaying() && SDL_GetTicks() < until) SDL_Delay(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(silent->isPlaying());
    silent->Stop();
    EXPECT_FALSE(silent->isPlaying());

    source->loop = true;
    source->Play();
    // Three times the clip's length, so a source that did not loop would have run out by now.
    SDL_Delay(300);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip plays on";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
