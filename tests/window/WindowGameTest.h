#pragma once
// A whole game in a real window (Xvfb in CI), driven by SDL mouse events. The fixture opens
// the software-rendered window; a test's own SetUp calls this one, returns when it skipped or
// failed, prepares its store and starts the game with StartGame(seed).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/ui/Button.h"
#include "engine/window/SdlBackend.h"
#include "support/HeadlessGame.h"
#include "support/WholeGameTest.h"
#include "support/WindowClicks.h"

namespace testsupport {

class WindowGameTest : public WholeGameTest {
protected:
    void SetUp() override {
        WholeGameTest::SetUp();
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display and no xvfb-run: the window cannot be shown here";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::SdlBackendOptions options;
        options.softwareRenderer = true;
        std::string error;
        backend = engine::SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
        engine::Backend::SetCurrent(backend.get());
        engine::AudioOutput::SetCurrent(backend.get());
    }
    void TearDown() override {
        game.reset();
        engine::Backend::SetCurrent(nullptr);
        engine::AudioOutput::SetCurrent(nullptr);
        backend.reset();
        WholeGameTest::TearDown();
    }
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }
    void StartGame(std::uint64_t seed) {
        game = std::make_unique<HeadlessGame>(store, seed);
        SDL_Delay(100);
    }

    // One frame: the window's events, the game's step, and a picture every 30 frames.
    void Frame() {
        ASSERT_TRUE(backend->PollEvents(game->engine().scenes()));
        game->RunFrames(1);
        if (++frames % 30 == 0) backend->Render(game->engine().scenes());
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done() && !HasFatalFailure(); ++i) Frame();
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Frame();
    }
    // A mouse click at the button's centre on the screen as drawn now.
    void Click(const engine::Button& button) {
        backend->Render(game->engine().scenes());
        const std::string fault = ClickButton(*backend, game->engine().scenes(), button);
        ASSERT_TRUE(fault.empty()) << fault;
        Frames(2);
    }

    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<HeadlessGame> game;
    long long frames = 0;
};

}  // namespace testsupport
