#pragma once
// Running a headless game with the autopilot, and pictures of it, for the whole-game tests.

#include <functional>
#include <memory>
#include <string>

#include "engine/window/SdlBackend.h"
#include "support/HeadlessGame.h"
#include "tools/Autopilot.h"

namespace testsupport {

// Frames one at a time, the autopilot acting after each, until `done` holds or `limit` frames
// have run; whether `done` holds at the end.
inline bool RunWithPilot(HeadlessGame& game, Autopilot& pilot, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
        game.RunFrames(1);
        pilot.Tick();
    }
    return done();
}

// A window backend drawing off screen, with no sound, for pictures of a headless game; none
// (and the reason in `error`) when SDL cannot open one.
inline std::unique_ptr<engine::SdlBackend> OpenOffscreenBackend(std::string& error) {
    engine::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    return engine::SdlBackend::Open(options, error);
}

}  // namespace testsupport
