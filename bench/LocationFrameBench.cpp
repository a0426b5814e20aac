// What a frame of a real location costs: the game's main scene with the party fighting a wave
// on screen, reached by the autopilot from a fresh install. One logic step (the game's step,
// the end of input's frame and the autopilot's look) and one picture on the offscreen
// software renderer, each per frame: together they must fit in 1/60 s for the window to hold
// its 60 steps a second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "engine/core/FrameWallClock.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Input.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

namespace {

// The game mid-location, drawn through the offscreen backend as the window draws it: the
// first wave on screen with at least `minEnemies` enemies (the autopilot plays on through the
// story until one comes), a second into its fight.
class LocationInPlay {
public:
    LocationInPlay(std::string& error, int minEnemies) {
        engine::Log::SetThreshold(engine::LogLevel::Error);
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        backend_ = engine::SdlBackend::Open(options, error);
        if (!backend_) return;
        engine::Backend::SetCurrent(backend_.get());
        game_.emplace(store_, 7);
        clock_.emplace(game_->engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
        engine::WallClock::SetCurrent(&*clock_);
        Autopilot::Observer seen;
        seen.waveStart = [this](long long, int, int) { waveStarted_ = true; };
        pilot_.emplace(*game_, 30, seen);
        game_->Start();
        // A wave starts, its enemies come out of the pool, and a second later they are in
        // the fight with the party.
        long long enemiesSince = -1;
        for (long long f = 0; f < 60 * 60 * 60 && !pilot_->Finished(); ++f) {
            Step();
            const CharactersRuntimeSet_BM* enemies = game_->assets().activeEnemies;
            const int count = enemies ? static_cast<int>(enemies->Collection.size()) : 0;
            if (enemiesSince < 0 && waveStarted_ && count >= minEnemies) enemiesSince = f;
            if (enemiesSince >= 0 && f - enemiesSince >= 60) {
                ready_ = true;
                break;
            }
        }
        if (!ready_) error = "the autopilot never brought such a wave on screen";
        backend_->Render(game_->engine().scenes());  // pictures and glyphs are made once, then cached
    }
    ~LocationInPlay() {
        pilot_.reset();  // the autopilot goes before the game it plays
        game_.reset();
        engine::WallClock::SetCurrent(nullptr);
        engine::Backend::SetCurrent(nullptr);
    }
    bool ready() const { return ready_; }
    void Step() {
        game_->Step();
        engine::Input::EndFrame();
        pilot_->Tick();
    }
    void Render() { backend_->Render(game_->engine().scenes()); }
    int enemies() { return static_cast<int>(game_->assets().activeEnemies->Collection.size()); }
    int heroes() { return static_cast<int>(game_->assets().activePlayers->Collection.size()); }

private:
    std::unique_ptr<engine::SdlBackend> backend_;
    engine::MemoryPreferences store_;
    std::optional<GameRunner> game_;
    std::optional<engine::FrameWallClock> clock_;
    std::optional<Autopilot> pilot_;
    bool waveStarted_ = false;
    bool ready_ = false;
};

}  // namespace

// The fight moves on with every step, so the steps measured are the five seconds after the
// wave is on screen, not an ever longer fight. The argument is the least number of enemies
// of the wave: 1 is the first location's, 6 the busiest fights of the story (eight units with the party).
static void LocationLogicStep(benchmark::State& state) {
    std::string error;
    LocationInPlay play(error, static_cast<int>(state.range(0)));
    if (!play.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["heroes"] = play.heroes();
    state.counters["enemies"] = play.enemies();
    for (auto _ : state) play.Step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LocationLogicStep)->Arg(1)->Arg(6)->Iterations(300)->Unit(benchmark::kMillisecond);

// One picture with everything a fight shows: units, their health bars, hit numbers and
// buff rows, effects, and the in-level menu.
static void LocationRender(benchmark::State& state) {
    std::string error;
    LocationInPlay play(error, static_cast<int>(state.range(0)));
    if (!play.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["heroes"] = play.heroes();
    state.counters["enemies"] = play.enemies();
    for (auto _ : state) play.Render();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LocationRender)->Arg(1)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);
