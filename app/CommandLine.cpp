/*
 * Turns the program's arguments into a CommandLine, or into a single error text for the caller to
 * print. Parse walks the list once from left to right, and an option with a value uses up the
 * argument after it. Numbers go through ParseNumber and state names through GameStateFromString,
 * and the first bad argument ends the walk. Rules between options are checked after the walk, so
 * options may come in any order.
 */
#include "CommandLine.h"

#include <charconv>

namespace {

// Accepts the text only when from_chars uses all of it: "12x" stops at the x, so end falls short
// and the answer is false. Empty text, a leading space or plus sign, and a number too large for T
// fail as well, and so does a minus sign when T is unsigned, as it is for the seed.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: brindlemoor [--headless] [--data-dir DIR] [--seed N] [--frames N] [--until STATE] [--events]\n"
           "                   [--screenshot FILE --frames N] [--autoplay [--locations N] [--narrate]]\n"
           "  --headless       no window; every clock advances by the fixed step\n"
           "                   (without it the game opens a window when there is a display)\n"
           "  --data-dir DIR   where the saved progress lives\n"
           "  --seed N         seed of the game's random numbers (default: from the clock)\n"
           "  --frames N       stop after N frames\n"
           "  --until STATE    stop when the game state first becomes STATE (e.g. MAIN_MENU)\n"
           "  --events         print one JSON line per scene load/unload, state change and save\n"
           "  --screenshot FILE  run --frames N frames as fast as headless, draw frame N into the\n"
           "                   PNG FILE and stop (needs no display)\n"
           "  --autoplay       play the next story locations from the main menu, as a player would\n"
           "  --locations N    with --autoplay: stop once N locations are won (default 1)\n"
           "  --narrate        with --autoplay: print the run's progress in plain words\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // cl.locations is 1 by default, so its value cannot tell whether --locations was given; this
    // flag can.
    bool locationsGiven = false;
    bool narrateGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own ++i then steps past it. Whatever follows is
        // taken as the value, even another option: in "--data-dir --events" the directory becomes
        // "--events". `a` stays bound to the option itself, so the error names the right argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--events") {
            cl.events = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--narrate") {
            cl.narrate = narrateGiven = true;
        } else if (a == "--locations") {
            int locations = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, locations) || locations < 1) {
                error = "--locations takes a number of locations of at least 1, not '" + v + "'";
                return std::nullopt;
            }
            cl.locations = locations;
            locationsGiven = true;
        } else if (a == "--help" || a == "-h") {
            // The walk goes on after --help, so a bad argument later in the list still gives an
            // error instead of the help.
            cl.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--data-dir needs a directory";
                return std::nullopt;
            }
            cl.dataDir = v;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (a == "--frames") {
            long long frames = 0;
            if (!value(v)) return std::nullopt;
            // The type is signed, so "-5" parses and has to be refused here. Zero is allowed.
            if (!ParseNumber(v, frames) || frames < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            cl.frames = frames;
        } else if (a == "--until") {
            if (!value(v)) return std::nullopt;
            cl.until = GameStateFromString(v);
            if (!cl.until) {
                error = "--until takes a game state such as MAIN_MENU or GAME_ON, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            cl.screenshot = v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // Tests whether --frames was given, not its value, so --frames 0 satisfies it.
    if (!cl.screenshot.empty() && !cl.frames) {
        error = "--screenshot needs --frames N: the frame to draw";
        return std::nullopt;
    }
    if (locationsGiven && !cl.autoplay) {
        error = "--locations needs --autoplay";
        return std::nullopt;
    }
    if (narrateGiven && !cl.autoplay) {
        error = "--narrate needs --autoplay: it tells what the autopilot sees";
        return std::nullopt;
    }
    return cl;
}
