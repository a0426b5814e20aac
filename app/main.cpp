// brindlemoor: the game's executable. Parses the command line, opens the player's store and
// runs the game frame by frame: in a window when there is a display, else headless.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "EventLog.h"
#include "Narration.h"
#include "Scripts/ServerTools/ServerSettings.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "engine/core/FramePacer.h"
#include "engine/core/FrameWallClock.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Input.h"
#include "engine/window/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

namespace {

// The autopilot's sightings as event lines and, narrated, as plain words.
Autopilot::Observer AutopilotLines(bool events, EventLog& log, Narration* words) {
    // With neither events nor narration wanted, the observer goes back with no callbacks set. The
    // callbacks keep a reference to log and the plain pointer words, so both objects must outlive
    // the autopilot that holds them.
    Autopilot::Observer lines;
    if (!events && !words) return lines;
    lines.locationStart = [events, &log, words](long long f, int location) {
        if (events) log.LocationStarted(f, location);
        if (words) {
            // There may be no actual location, and then the sentence says "somewhere".
            const Location_BM* place = Globals_BM::ActualLocation();
            words->LocationStarted(location, place ? place->LocalisedName() : "somewhere");
        }
    };
    lines.locationEnd = [events, &log, words](long long f, int location, Autopilot::Outcome outcome, int waves) {
        // Any outcome other than Won is reported as lost.
        if (events) log.LocationEnded(f, location, outcome == Autopilot::Outcome::Won, waves);
        if (words) words->LocationEnded(outcome == Autopilot::Outcome::Won);
    };
    lines.waveStart = [events, &log, words](long long f, int wave, int total) {
        if (events) log.WaveStarted(f, wave);
        if (words) words->WaveStarted(wave, total);
    };
    lines.heroDeath = [events, &log, words](long long f, int hero, const Character_BM& who) {
        if (events) log.HeroDied(f, hero);
        if (words) words->HeroDied(who);
    };
    lines.storyDone = [events, &log, words](long long f) {
        if (events) log.StoryDone(f);
        if (words) words->StoryDone();
    };
    // The loot has no event line, so this callback is set only for narration.
    if (words)
        lines.lootShown = [words](long long, const std::vector<ProcessedIndexedItem>& listed) {
            words->LootListed(listed);
        };
    return lines;
}

}  // namespace

// Exit codes: 2 for a bad command line, 3 for a run that stopped before its goal, 4 for faulty
// content, 5 for a screenshot that could not be made, 6 for a data folder in use elsewhere,
// otherwise 0.
int main(int argc, char** argv) {
    std::string error;
    const auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "brindlemoor: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    const CommandLine& cl = *parsed;
    // Answered before the data folder is resolved or locked, so help works while another game is
    // running.
    if (cl.help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }

    const auto dataDir = engine::ResolveDataDirectory(cl.dataDir);
    // Two games on one folder would overwrite each other's progress: the second one stops.
    std::string lockWhy;
    bool lockedElsewhere = false;
    // Kept until main returns. The store is declared later and so is destroyed first, which means
    // the folder stays locked until the store is gone.
    const engine::DataDirectoryLock dataLock = engine::DataDirectoryLock::Acquire(dataDir, lockWhy, lockedElsewhere);
    if (lockedElsewhere) {
        std::fprintf(stderr, "brindlemoor: %s; close it first\n", lockWhy.c_str());
        return 6;
    }
    if (!dataLock.held()) std::fprintf(stderr, "brindlemoor: %s; playing on without the lock\n", lockWhy.c_str());

    // The game's web host and the cloud slot's folder, from the settings.
    ServerSettings serverSettings = ServerSettings::ReadFile(BM_SOURCE_DIR "/assets/config/server.json");
    serverSettings.ResolveFolders(dataDir);
    engine::HttpClient::SetDefaultCaFile(serverSettings.CaFile);
    engine::FolderGameServices cloudSlot(serverSettings.CloudSlotFolder);
    engine::GameServices::SetCurrent(&cloudSlot);
    // The move comes last because the lines above still read from serverSettings; it must not be
    // read after this.
    ServerSettings::SetCurrent(std::move(serverSettings));

    // The backend outlives the game, so that every audio source is gone before the mixer.
    std::unique_ptr<engine::SdlBackend> window;
    const bool screenshot = !cl.screenshot.empty();
    // A screenshot needs a backend to draw with, so one is opened even when --headless is given
    // too.
    if (screenshot || !cl.headless) {
        engine::SdlBackendOptions options;
        // A screenshot is drawn offscreen in software: the same picture with or without a display.
        options.offscreen = screenshot;
        options.audio = !screenshot;
        std::string why;
        window = engine::SdlBackend::Open(options, why);
        if (!window) {
            // Without a backend a screenshot run has nothing to deliver and ends; an ordinary run
            // goes on without a window.
            if (screenshot) {
                std::fprintf(stderr, "brindlemoor: cannot draw the screenshot: %s\n", why.c_str());
                return 5;
            }
            std::fprintf(stderr, "brindlemoor: %s; running headless\n", why.c_str());
        }
    }
    if (window) {
        engine::Backend::SetCurrent(window.get());
        engine::AudioOutput::SetCurrent(window.get());
    }
    // True only for a real window; headless and screenshot runs step as fast as they can.
    const bool paced = window && !screenshot;

    engine::SqlitePreferences store(dataDir / engine::kPreferencesFileName);
    const std::uint64_t seed =
        cl.seed ? *cl.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

    int exitCode = 0;
    {
        // The inner block destroys the game before the store, the window and the cloud slot, all
        // of which it may still use.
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
        // Set even without --events, because --until depends on it, and set before Start so that
        // state changes during the start count. untilReached makes Quit run once, however often
        // the state comes back.
        GameStateEvent::SetStateObserver([&](GAME_STATE from, GAME_STATE to) {
            if (cl.events) log.StateChanged(engine.frameCount(), from, to);
            if (cl.until && to == *cl.until && !untilReached) {
                untilReached = true;
                engine.Quit();
            }
        });

        // Unpaced (headless or drawing a screenshot), the device's clock moves with the frames
        // from the moment the run starts, so health regeneration and timers take the same
        // frames on every run.
        std::optional<engine::FrameWallClock> frameClock;
        if (!paced) {
            // Starts from the real time of day and is then driven by the engine's frames.
            frameClock.emplace(engine, engine::SystemWallClock().UtcNow());
            engine::WallClock::SetCurrent(&*frameClock);
        }
        std::optional<Autopilot> pilot;
        std::optional<Narration> words;
        if (cl.narrate) words.emplace(stdout);
        if (cl.autoplay) pilot.emplace(game, cl.locations, AutopilotLines(cl.events, log, words ? &*words : nullptr));

        // Each frame's flushes are committed together when it ends, before the next begins.
        store.BeginFrame();
        game.Start();
        store.EndFrame();
        // Asked before each step, so --frames 0 ends the run after Start without any step.
        auto done = [&] {
            return engine.quitRequested() || (cl.frames && engine.frameCount() >= *cl.frames) ||
                   (pilot && pilot->Finished());
        };
        auto step = [&] {
            store.BeginFrame();
            game.Step();
            engine::Input::EndFrame();
            // The autopilot acts inside the store's frame, so what it causes to be flushed is
            // committed with this step.
            if (pilot) pilot->Tick();
            store.EndFrame();
        };
        if (paced) {
            engine::FramePacer pacer(1.0 / engine.targetFrameRate(), 5);
            // step() opens and closes a store frame inside the one opened here. With two steps due
            // the store sees begin, begin, end, begin, end, end, so it has to accept a begin while
            // a frame is open and an end when none is.
            while (!done()) {
                // What the input's handlers flush is committed with the frame that follows.
                store.BeginFrame();
                if (!window->PollEvents(engine.scenes())) {
                    store.EndFrame();
                    break;
                }
                const int due = pacer.StepsDue(window->NowSeconds());
                // Checks done() between catch-up steps: with three due and one frame left before
                // the limit, only one runs.
                for (int i = 0; i < due && !done(); ++i) step();
                store.EndFrame();  // no frame was due: the input's flushes are committed now
                // Several steps in one pass share a single picture.
                if (due == 0)
                    window->Idle();
                else
                    window->Render(engine.scenes());
            }
        } else {
            while (!done()) step();
        }
        // Runs after the loop, so the picture shows the last frame. The window exists here, since
        // a failed open has already returned 5.
        if (screenshot && !window->SaveScreenshot(engine.scenes(), cl.screenshot)) exitCode = 5;
        if (pilot) {
            if (words) words->Total(pilot->locationsWon(), pilot->locationsLost());
            // A lost location is reported on stderr, but this check leaves the exit code alone.
            if (pilot->locationsLost() > 0)
                std::fprintf(stderr, "brindlemoor: the party lost a location after winning %d\n", pilot->locationsWon());
            // Reaching the --until state is a wanted stop, so an unfinished autopilot is then no
            // failure.
            if (!pilot->Finished() && !untilReached) {
                std::fprintf(stderr, "brindlemoor: stopped after %lld frames with %d of %d locations won\n",
                             engine.frameCount(), pilot->locationsWon(), cl.locations);
                exitCode = 3;
            }
            // words is declared after pilot and would be destroyed before it; the reset ends the
            // autopilot while its narration still exists.
            pilot.reset();
        }
        // The clock and the two observers below refer to locals of this block, so they are
        // detached before those locals go.
        engine::WallClock::SetCurrent(nullptr);

        GameStateEvent::SetStateObserver(nullptr);
        store.SetFlushObserver(nullptr);
        // This code replaces an earlier one: a failed screenshot's 5 becomes 3 if the state was
        // missed too.
        if (cl.until && !untilReached) {
            std::fprintf(stderr, "brindlemoor: stopped after %lld frames before the state %s\n", engine.frameCount(),
                         std::string(ToString(*cl.until)).c_str());
            exitCode = 3;
        }
    }
    return exitCode;
}
