#pragma once
// The executable's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Variables/GAME_STATE.h"

struct CommandLine {
    bool headless = false;
    bool events = false;
    bool help = false;
    bool autoplay = false;               // the autopilot plays story locations from the menu
    int locations = 1;                   // with autoplay: how many locations to win
    bool narrate = false;                // with autoplay: one plain line per sighting on stdout
    std::string dataDir;                 // empty: the default data directory
    std::optional<std::uint64_t> seed;   // empty: from the clock
    std::optional<long long> frames;     // stop after this many frames
    std::optional<GAME_STATE> until;     // stop when the game state first becomes this
    std::string screenshot;              // non-empty: draw the last frame into this PNG and stop

    // Parses the arguments after the program name; on a bad argument returns nothing and
    // puts the reason in `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
