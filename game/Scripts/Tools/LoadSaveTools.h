#pragma once
// The only way into the preferences store. Every key the game writes passes through here,
// so the store can be swapped (an in-memory one for tests) and the formats stay in one place.

#include <string>
#include <string_view>

#include "Scripts/Tools/DateTime.h"

namespace engine { class Preferences; }

class LoadSaveTools {
public:
    LoadSaveTools() = delete;

    // The store the game reads and writes; nullptr leaves the game without storage (every
    // read gives its default, every write is dropped with a log line).
    static void SetStore(engine::Preferences* store);
    static engine::Preferences* Store();

    static int LoadInt(std::string_view key, int defaultValue);
    static void SaveInt(std::string_view key, int value);
    static std::string LoadString(std::string_view key, std::string_view defaultValue);
    static void SaveString(std::string_view key, std::string_view value);

    // A date is the decimal text of its 64-bit binary form; an empty, absent or unreadable
    // text reads as the default.
    static DateTime LoadDateTime(std::string_view key, const DateTime& defaultValue);
    static void SaveDateTime(const DateTime& date, std::string_view key);

    // Flushes the store.
    static void SavePrefs();
};
