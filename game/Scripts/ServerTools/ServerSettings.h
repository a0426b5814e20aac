#pragma once
// Where the game's web host keeps its files and how long and how much the game waits for
// them: assets/config/server.json. A missing or broken file leaves every address empty (the
// readers then fetch nothing) and the limits at their defaults, with a log line per fault.

#include <filesystem>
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
    // The cloud slot's folder; empty: "cloud-slot" in the data directory.
    std::filesystem::path CloudSlotFolder;
    // Where news pictures are kept once received ("news" in the data directory).
    std::filesystem::path PictureFolder;
    std::vector<std::string> Faults;

    static ServerSettings ReadFile(const std::string& path);
    static ServerSettings FromJson(const std::string& text);
    // Fills the folders left empty from the data directory.
    void ResolveFolders(const std::filesystem::path& dataDirectory);

    // The settings the scenes read. Until the executable sets them they hold no address, so
    // a run that was not given the file (a test's) fetches nothing.
    static const ServerSettings& Current();
    static void SetCurrent(ServerSettings settings);
};
