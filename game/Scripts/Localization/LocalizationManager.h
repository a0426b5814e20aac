#pragma once
// Maps a text key to its text in the player's language. A missing key shows as the empty
// text. The tables are read from the localisation files at start.

#include <map>
#include <string>
#include <string_view>

class LocalizationManager {
public:
    LocalizationManager() = delete;

    static std::string Localize(std::string_view key);
    // Replaces the default table (key to text in the chosen language).
    static void SetDefaultTable(std::map<std::string, std::string, std::less<>> table);
};
