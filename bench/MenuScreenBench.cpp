// What a frame of the main menu costs: the game's menu as a person first sees it, after the
// first location is won, drawn on the offscreen software renderer at 1280x720.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "OffscreenGame.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "tools/Autopilot.h"

namespace {

// The autopilot plays from a fresh install until the main menu opens, then lets go; the menu
// is left a second to settle before it is measured.
class MenuOnScreen {
public:
    explicit MenuOnScreen(std::string& error) : play_(error, 7) {
        if (!play_.open()) return;
        std::optional<Autopilot> pilot;
        pilot.emplace(play_.game(), 30, Autopilot::Observer{});
        bool inMenu = false;
        GameStateEvent::SetStateObserver([&inMenu](GAME_STATE, GAME_STATE to) {
            if (to == GAME_STATE::MAIN_MENU) inMenu = true;
        });
        play_.game().Start();
        for (long long f = 0; f < 60 * 60 * 30 && !inMenu; ++f) {
            play_.Step();
            if (!inMenu) pilot->Tick();
        }
        GameStateEvent::SetStateObserver(nullptr);
        pilot.reset();
        if (!inMenu) {
            error = "the main menu never opened";
            return;
        }
        for (int f = 0; f < 60; ++f) play_.Step();
        play_.Render();  // pictures and glyphs are made once, then cached
        ready_ = true;
    }
    bool ready() const { return ready_; }
    void Step() { play_.Step(); }
    void Render() { play_.Render(); }

private:
    OffscreenGame play_;
    bool ready_ = false;
};

}  // namespace

static void MainMenuLogicStep(benchmark::State& state) {
    std::string error;
    MenuOnScreen menu(error);
    if (!menu.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) menu.Step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MainMenuLogicStep)->Iterations(600)->Unit(benchmark::kMillisecond);

// A frame as the window makes it there: a logic step, then the picture.
static void MainMenuFrame(benchmark::State& state) {
    std::string error;
    MenuOnScreen menu(error);
    if (!menu.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        menu.Step();
        menu.Render();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MainMenuFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
