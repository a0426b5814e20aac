#pragma once
// The game over an in-memory store, drawn through the offscreen software renderer at
// 1280x720 as the window draws it, with the wall clock following its frames: what the
// benchmarks of real screens play and measure.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FrameWallClock.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Input.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameRunner.h"

class OffscreenGame {
public:
    // `error` says why when the backend cannot open (then game() must not be used).
    OffscreenGame(std::string& error, std::uint64_t seed) {
        engine::Log::SetThreshold(engine::LogLevel::Error);
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        backend_ = engine::SdlBackend::Open(options, error);
        if (!backend_) return;
        engine::Backend::SetCurrent(backend_.get());
        game_.emplace(store_, seed);
        clock_.emplace(game_->engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
        engine::WallClock::SetCurrent(&*clock_);
    }
    ~OffscreenGame() {
        game_.reset();
        engine::WallClock::SetCurrent(nullptr);
        engine::Backend::SetCurrent(nullptr);
    }
    OffscreenGame(const OffscreenGame&) = delete;
    OffscreenGame& operator=(const OffscreenGame&) = delete;

    bool open() const { return game_.has_value(); }
    GameRunner& game() { return *game_; }
    // One logic step and the end of input's frame.
    void Step() {
        game_->Step();
        engine::Input::EndFrame();
    }
    void Render() { backend_->Render(game_->engine().scenes()); }
    engine::PictureCacheStats pictures() const { return backend_->pictureCacheStats(); }

private:
    std::unique_ptr<engine::SdlBackend> backend_;
    engine::MemoryPreferences store_;
    std::optional<GameRunner> game_;
    std::optional<engine::FrameWallClock> clock_;
};
