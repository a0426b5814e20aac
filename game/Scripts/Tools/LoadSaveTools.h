#pragma once
// The only way into the preferences store. Every key the game writes passes through here,
// so the store can be swapped (an in-memory one for tests) and the formats stay in one place.
//
// Arrays under a key K: the element count under "K_LENGTH"; element i (0-based) of an int or
// date array under "K_" + (i + 1) zero-padded to three digits (K_001 ... K_999, K_1000), of a
// text array under "K_" + (i + 1) unpadded (K_1, K_2, ...). Every save of an array, whole or
// one element, writes the length too. Loads read the elements the given array has room for
// and never consult the stored length.

#include <string>
#include <string_view>
#include <vector>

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

    // Integer arrays. LoadIntArray fills every element of `array` (its size decides how many
    // are read), absent elements taking `defaultValue`.
    static void LoadIntArray(std::vector<int>& array, std::string_view key, int defaultValue);
    static void SaveIntArray(const std::vector<int>& array, std::string_view key);
    // Writes the length and element `index` (0-based); an index outside the array writes
    // nothing (logged).
    static void SaveArrayEntryInt(const std::vector<int>& array, int index, std::string_view key);
    // The stored "K_LENGTH", 0 when absent: for records whose length is their own.
    static int GetArrayLength(std::string_view key);

    // Text arrays (absent elements read as the empty text).
    static void LoadStringArray(std::vector<std::string>& array, std::string_view key);
    static void SaveStringArray(const std::vector<std::string>& array, std::string_view key);
    static void SaveArrayEntryString(const std::vector<std::string>& array, int index, std::string_view key);

    // Date arrays.
    static void LoadDateTimeArray(std::vector<DateTime>& array, std::string_view key, const DateTime& defaultValue);
    static void SaveDateTimeArray(const std::vector<DateTime>& array, std::string_view key);
    static void SaveDateTimeArrayEntry(const std::vector<DateTime>& array, int index, std::string_view key);

    // Key building. `number` written with at least `digits` digits, zero-padded ("D3": 7 ->
    // "007", 1000 -> "1000"; a negative number keeps its sign in front: -7 -> "-007").
    static std::string ZeroPadded(int number, int digits);
    static std::string LengthKey(std::string_view key);                   // "K_LENGTH"
    static std::string ElementKey(std::string_view key, int number);      // "K_" + D3 number
    static std::string TextElementKey(std::string_view key, int number);  // "K_" + number

    // Flushes the store.
    static void SavePrefs();
};
