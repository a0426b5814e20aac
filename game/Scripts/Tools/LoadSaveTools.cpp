#include "Scripts/Tools/LoadSaveTools.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace {
engine::Preferences* g_store = nullptr;

bool HaveStore(std::string_view key) {
    if (g_store) return true;
    engine::Log::Error("No preferences store: '" + std::string(key) + "' is not written");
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
    if (text.empty()) return defaultValue;
    std::int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("The date under '" + std::string(key) + "' cannot be read; the default stands");
        return defaultValue;
    }
    return DateTime::FromBinary(binary);
}

void LoadSaveTools::SaveDateTime(const DateTime& date, std::string_view key) {
    SaveString(key, std::to_string(date.ToBinary()));
}

void LoadSaveTools::SavePrefs() {
    if (g_store) g_store->Flush();
}
