// How fast the whole game runs headless: the start-up of a fresh install through the first
// location, frame by frame, over an in-memory store.

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameRunner.h"

static void FreshStartFrames(benchmark::State& state) {
    engine::Log::SetThreshold(engine::LogLevel::Error);
    const auto frames = state.range(0);
    for (auto _ : state) {
        engine::MemoryPreferences store;
        GameRunner game(store, 1);
        game.Start();
        for (long long i = 0; i < frames; ++i) game.Step();
        benchmark::DoNotOptimize(game.engine().frameCount());
    }
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(FreshStartFrames)->Arg(900)->Unit(benchmark::kMillisecond);
