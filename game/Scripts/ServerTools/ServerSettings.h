#pragma once
// Where the game's web host keeps its files and how long and how much the game waits for
// them: assets/config/server.json. A missing or broken file leaves every address empty (the
// readers then fetch nothing) and the limits at their defaults, with a log line per fault.

#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"

struct ServerSettings {
    std::string ParametersFileURL;       // the tuning file
    std::string EnemiesFileURL;          // the enemies-per-location file
    std::string MessageFileURL;          // the news file
    std::string AbilitiesParametersURL;  // kept, read by nothing
    std::string CaFile;                  // certificates trusted beside the system's; empty: none
    engine::HttpLimits FileLimits;       // per server file
    engine::HttpLimits PictureLimits;    // per news picture
    std::vector<std::string> Faults;

    static ServerSettings ReadFile(const std::string& path);
    static ServerSettings FromJson(const std::string& text);
};
