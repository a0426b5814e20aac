/*
 * Saves and loads ints, texts, dates and arrays of them through one shared store pointer, which
 * SetStore must provide before anything can be kept. Dates travel as decimal text and arrays as a
 * length plus one entry per element, so every value ends up in the int or string calls of the
 * store. Without a store, loads return their defaults and saves are logged and dropped. Saves only
 * set values; SavePrefs is the separate step that flushes them.
 */
#include "Scripts/Tools/LoadSaveTools.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace {
// Borrowed: nothing here deletes it, so the store must outlive its use or be replaced through
// SetStore first.
engine::Preferences* g_store = nullptr;

bool HaveStore(std::string_view key) {
    if (g_store) return true;
    engine::Log::Error("No preferences store: '" + std::string(key) + "' is not written");
    return false;
}

template <class T>
int LengthOf(const std::vector<T>& array) {
    return static_cast<int>(array.size());
}

// The entry savers call this before writing anything, so a bad index leaves the stored length
// untouched as well.
template <class T>
bool EntryInRange(const std::vector<T>& array, int index, std::string_view key) {
    if (index >= 0 && static_cast<std::size_t>(index) < array.size()) return true;
    engine::Log::Error("Element " + std::to_string(index) + " of '" + std::string(key) + "' (length " +
                       std::to_string(array.size()) + ") does not exist: nothing is written");
    return false;
}
}  // namespace

void LoadSaveTools::SetStore(engine::Preferences* store) { g_store = store; }
engine::Preferences* LoadSaveTools::Store() { return g_store; }

int LoadSaveTools::LoadInt(std::string_view key, int defaultValue) {
    return g_store ? g_store->GetInt(key, defaultValue) : defaultValue;
}

void LoadSaveTools::SaveInt(std::string_view key, int value) {
    if (HaveStore(key)) g_store->SetInt(key, value);
}

std::string LoadSaveTools::LoadString(std::string_view key, std::string_view defaultValue) {
    return g_store ? g_store->GetString(key, defaultValue) : std::string(defaultValue);
}

void LoadSaveTools::SaveString(std::string_view key, std::string_view value) {
    if (HaveStore(key)) g_store->SetString(key, value);
}

DateTime LoadSaveTools::LoadDateTime(std::string_view key, const DateTime& defaultValue) {
    const std::string text = LoadString(key, "");
    // The empty default makes a missing key and an empty text look alike, and neither logs a
    // warning.
    if (text.empty()) return defaultValue;
    std::int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be one number that fits 64 bits; "123x" gives the default. A leading
    // minus is accepted, which matters because a binary form with its top bit set prints as a
    // negative number.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("The date under '" + std::string(key) + "' cannot be read; the default stands");
        return defaultValue;
    }
    return DateTime::FromBinary(binary);
}

void LoadSaveTools::SaveDateTime(const DateTime& date, std::string_view key) {
    SaveString(key, std::to_string(date.ToBinary()));
}

void LoadSaveTools::LoadIntArray(std::vector<int>& array, std::string_view key, int defaultValue) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = LoadInt(ElementKey(key, static_cast<int>(i) + 1), defaultValue);
}

void LoadSaveTools::SaveIntArray(const std::vector<int>& array, std::string_view key) {
    // Written here although each entry saver writes it again, because an empty array runs no loop
    // and would otherwise record no length.
    SaveInt(LengthKey(key), LengthOf(array));
    for (int i = 0; i < LengthOf(array); ++i) SaveArrayEntryInt(array, i, key);
}

void LoadSaveTools::SaveArrayEntryInt(const std::vector<int>& array, int index, std::string_view key) {
    if (!EntryInRange(array, index, key)) return;
    SaveInt(LengthKey(key), LengthOf(array));
    // Stored numbers start at 1 while indices start at 0, so index 0 goes to "K_001". The loaders
    // add the same one.
    SaveInt(ElementKey(key, index + 1), array[static_cast<std::size_t>(index)]);
}

int LoadSaveTools::GetArrayLength(std::string_view key) { return LoadInt(LengthKey(key), 0); }

void LoadSaveTools::LoadStringArray(std::vector<std::string>& array, std::string_view key) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = LoadString(TextElementKey(key, static_cast<int>(i) + 1), "");
}

void LoadSaveTools::SaveStringArray(const std::vector<std::string>& array, std::string_view key) {
    SaveInt(LengthKey(key), LengthOf(array));
    for (int i = 0; i < LengthOf(array); ++i) SaveArrayEntryString(array, i, key);
}

void LoadSaveTools::SaveArrayEntryString(const std::vector<std::string>& array, int index, std::string_view key) {
    if (!EntryInRange(array, index, key)) return;
    SaveInt(LengthKey(key), LengthOf(array));
    // Uses the unpadded key, and LoadStringArray must build the same one: index 0 is "K_1" here,
    // not "K_001".
    SaveString(TextElementKey(key, index + 1), array[static_cast<std::size_t>(index)]);
}

void LoadSaveTools::LoadDateTimeArray(std::vector<DateTime>& array, std::string_view key,
                                      const DateTime& defaultValue) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = LoadDateTime(ElementKey(key, static_cast<int>(i) + 1), defaultValue);
}

void LoadSaveTools::SaveDateTimeArray(const std::vector<DateTime>& array, std::string_view key) {
    SaveInt(LengthKey(key), LengthOf(array));
    for (int i = 0; i < LengthOf(array); ++i) SaveDateTimeArrayEntry(array, i, key);
}

void LoadSaveTools::SaveDateTimeArrayEntry(const std::vector<DateTime>& array, int index, std::string_view key) {
    if (!EntryInRange(array, index, key)) return;
    // The length goes in with each single entry too, so GetArrayLength reflects the array last
    // saved from, even if only one element was ever written.
    SaveInt(LengthKey(key), LengthOf(array));
    SaveDateTime(array[static_cast<std::size_t>(index)], ElementKey(key, index + 1));
}

std::string LoadSaveTools::ZeroPadded(int number, int digits) {
    // The magnitude as unsigned, so the lowest int keeps its digits.
    const auto magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    std::string text = std::to_string(magnitude);
    // The size is compared as int so that a zero or negative `digits` means no padding. The sign
    // is added afterwards and does not count as a digit.
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return number < 0 ? "-" + text : text;
}

std::string LoadSaveTools::LengthKey(std::string_view key) { return std::string(key) + "_LENGTH"; }

std::string LoadSaveTools::ElementKey(std::string_view key, int number) {
    return std::string(key) + "_" + ZeroPadded(number, 3);
}

// Matches ElementKey from number 100 on, where padding adds nothing, and the length key is shared
// at any size. A text array and an int or date array therefore need different base keys.
std::string LoadSaveTools::TextElementKey(std::string_view key, int number) {
    return std::string(key) + "_" + std::to_string(number);
}

// Does nothing, and logs nothing, without a store.
void LoadSaveTools::SavePrefs() {
    if (g_store) g_store->Flush();
}
