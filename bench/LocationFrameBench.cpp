// What a frame of a real location costs: the game's main scene with the party fighting a wave
// on screen, reached by the autopilot from a fresh install. One logic step (the game's step,
// the end of input's frame and the autopilot's look) and one picture on the offscreen
// software renderer, each per frame: together they must fit in 1/60 s for the window to hold
// its 60 steps a second.
// The picture is drawn on several threads (the world's rows in bands, see
// SdlBackendOptions::composeThreads): Google Benchmark's CPU time counts only the main
// thread's, so the wall time (and `renderms`, measured on the wall clock) is the one to read.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "OffscreenGame.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "scenes/GameAssets.h"
#include "tools/Autopilot.h"

namespace {

// The game mid-location, drawn through the offscreen backend as the window draws it: the
// first wave on screen with at least `minEnemies` enemies (the autopilot plays on through the
// story until one comes), a second into its fight.
class LocationInPlay {
public:
    LocationInPlay(std::string& error, int minEnemies) : play_(error, 7) {
        if (!play_.open()) return;
        Autopilot::Observer seen;
        seen.waveStart = [this](long long, int, int) { waveStarted_ = true; };
        pilot_.emplace(play_.game(), 30, seen);
        play_.game().Start();
        // A wave starts, its enemies come out of the pool, and a second later they are in
        // the fight with the party.
        long long enemiesSince = -1;
        for (long long f = 0; f < 60 * 60 * 60 && !pilot_->Finished(); ++f) {
            Step();
            const CharactersRuntimeSet_BM* enemies = play_.game().assets().activeEnemies;
            const int count = enemies ? static_cast<int>(enemies->Collection.size()) : 0;
            if (enemiesSince < 0 && waveStarted_ && count >= minEnemies) enemiesSince = f;
            if (enemiesSince >= 0 && f - enemiesSince >= 60) {
                ready_ = true;
                break;
            }
        }
        if (!ready_) error = "the autopilot never brought such a wave on screen";
        play_.Render();  // pictures and glyphs are made once, then cached
    }
    ~LocationInPlay() { pilot_.reset(); }  // the autopilot goes before the game it plays
    bool ready() const { return ready_; }
    void Step() {
        play_.Step();
        pilot_->Tick();
    }
    void Render() { play_.Render(); }
    engine::PictureCacheStats pictures() const { return play_.pictures(); }
    int enemies() { return static_cast<int>(play_.game().assets().activeEnemies->Collection.size()); }
    int heroes() { return static_cast<int>(play_.game().assets().activePlayers->Collection.size()); }

private:
    OffscreenGame play_;
    std::optional<Autopilot> pilot_;
    bool waveStarted_ = false;
    bool ready_ = false;
};

// False, with the benchmark skipped, when no such fight came; else it notes who fights.
bool InFight(benchmark::State& state, LocationInPlay& play, const std::string& error) {
    if (!play.ready()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    state.counters["heroes"] = play.heroes();
    state.counters["enemies"] = play.enemies();
    return true;
}

}  // namespace

// The fight moves on with every step, so the steps measured are the five seconds after the
// wave is on screen, not an ever longer fight. The argument is the least number of enemies
// of the wave: 1 is the first location's, 4 the busiest fight the autopilot reaches on this
// seed before the party falls (six units with the party).
static void LocationLogicStep(benchmark::State& state) {
    std::string error;
    LocationInPlay play(error, static_cast<int>(state.range(0)));
    if (!InFight(state, play, error)) return;
    for (auto _ : state) play.Step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LocationLogicStep)->Arg(1)->Arg(4)->Iterations(300)->Unit(benchmark::kMillisecond);

// One picture with everything a fight shows: units, their health bars, hit numbers and
// buff rows, effects, and the in-level menu. The same moment is drawn again and again, so
// the kept backdrop holds every sprite: LocationFrame measures pictures of a moving fight.
static void LocationRender(benchmark::State& state) {
    std::string error;
    LocationInPlay play(error, static_cast<int>(state.range(0)));
    if (!InFight(state, play, error)) return;
    for (auto _ : state) play.Render();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LocationRender)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A whole frame as the window makes it: a logic step, then the picture. Unlike LocationRender,
// the units move between pictures, so only what really stands still is drawn from the kept
// backdrop.
static void LocationFrame(benchmark::State& state) {
    std::string error;
    LocationInPlay play(error, static_cast<int>(state.range(0)));
    if (!InFight(state, play, error)) return;
    double kept = 0, shown = 0;
    const std::size_t turnedBefore = play.pictures().turnedMade, composedBefore = play.pictures().composed;
    const std::size_t rasterisedBefore = play.pictures().rasterised;
    const std::size_t backdropsBefore = play.pictures().backdropBuilt;
    double ts = 0, tr = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        play.Step();
        auto t1 = std::chrono::steady_clock::now();
        play.Render();
        auto t2 = std::chrono::steady_clock::now();
        ts += std::chrono::duration<double, std::milli>(t1 - t0).count();
        tr += std::chrono::duration<double, std::milli>(t2 - t1).count();
        kept += static_cast<double>(play.pictures().backdropSprites);
        shown += static_cast<double>(play.pictures().worldSprites);
    }
    state.counters["stepms"] = ts / static_cast<double>(state.iterations());
    state.counters["renderms"] = tr / static_cast<double>(state.iterations());
    state.counters["sprites"] = shown / static_cast<double>(state.iterations());
    state.counters["kept"] = kept / static_cast<double>(state.iterations());  // drawn from the kept backdrop
    // Turned pictures made per frame: the turns not found among those already made.
    // Frames whose world our own blitter drew, of all.
    state.counters["composed"] =
        static_cast<double>(play.pictures().composed - composedBefore) / static_cast<double>(state.iterations());
    state.counters["turnedMade"] =
        static_cast<double>(play.pictures().turnedMade - turnedBefore) / static_cast<double>(state.iterations());
    // Backdrops composed anew per frame (each costs about a screen of pixels more).
    state.counters["backdrops"] =
        static_cast<double>(play.pictures().backdropBuilt - backdropsBefore) / static_cast<double>(state.iterations());
    // Pictures rasterised from their files per frame: sizes not found among those kept.
    state.counters["rasterised"] =
        static_cast<double>(play.pictures().rasterised - rasterisedBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LocationFrame)->Arg(1)->Arg(4)->Iterations(300)->Unit(benchmark::kMillisecond);
