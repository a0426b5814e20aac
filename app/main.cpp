// brindlemoor: the game's executable. Parses the command line, opens the player's store and
// runs the game frame by frame.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "EventLog.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "brindlemoor: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (cl.help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    if (!cl.headless) std::fprintf(stderr, "brindlemoor: there is no window yet; running headless\n");

    const auto dataDir = engine::ResolveDataDirectory(cl.dataDir);
    engine::SqlitePreferences store(dataDir / engine::kPreferencesFileName);
    const std::uint64_t seed =
        cl.seed ? *cl.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

    int exitCode = 0;
    {
        GameRunner game(store, seed);
        if (!game.assets().contentOk) {
            std::fprintf(stderr, "brindlemoor: the game's content is faulty:\n%s\n",
                         game.assets().contentMessage.c_str());
            return 4;
        }
        engine::Engine& engine = game.engine();
        EventLog log(stdout);
        bool untilReached = false;

        if (cl.events) {
            engine.scenes().SubscribeLoaded(
                [&](engine::Scene& s, engine::LoadSceneMode) { log.SceneLoaded(engine.frameCount(), s.buildIndex()); });
            engine.scenes().SubscribeUnloaded([&](int index) { log.SceneUnloaded(engine.frameCount(), index); });
            store.SetFlushObserver([&] { log.Flushed(engine.frameCount()); });
        }
        GameStateEvent::SetStateObserver([&](GAME_STATE from, GAME_STATE to) {
            if (cl.events) log.StateChanged(engine.frameCount(), from, to);
            if (cl.until && to == *cl.until && !untilReached) {
                untilReached = true;
                engine.Quit();
            }
        });

        game.Start();
        while (!engine.quitRequested() && !(cl.frames && engine.frameCount() >= *cl.frames)) game.Step();

        GameStateEvent::SetStateObserver(nullptr);
        store.SetFlushObserver(nullptr);
        if (cl.until && !untilReached) {
            std::fprintf(stderr, "brindlemoor: stopped after %lld frames before the state %s\n", engine.frameCount(),
                         std::string(ToString(*cl.until)).c_str());
            exitCode = 3;
        }
    }
    return exitCode;
}
