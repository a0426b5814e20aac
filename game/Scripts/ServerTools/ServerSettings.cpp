/*
 * Reads the settings text key by key and holds the result the rest of the program shares. ReadFile
 * passes the file's text to FromJson, which collects faults instead of stopping, so one bad key
 * does not cost the others. ResolveFolders works on the result and should come before SetCurrent,
 * because Current gives out a const reference.
 */
#include "Scripts/ServerTools/ServerSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

void ReadText(const nlohmann::json& j, const char* key, std::string& out, std::vector<std::string>& faults) {
    auto it = j.find(key);
    // An absent key is no fault; the default stays. The same holds for the two readers below.
    if (it == j.end()) return;
    if (!it->is_string()) {
        faults.push_back(std::string("\"") + key + "\" is not a text");
        return;
    }
    out = it->get<std::string>();
}

// Seconds in the file, milliseconds in the limits; 0.05 s to 120 s.
void ReadSeconds(const nlohmann::json& j, const char* key, long& outMs, std::vector<std::string>& faults) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number() || it->get<double>() < 0.05 || it->get<double>() > 120) {
        faults.push_back(std::string("\"") + key + "\" is not a number of seconds from 0.05 to 120");
        return;
    }
    // 2.5 in the file becomes 2500; a fraction of a millisecond is dropped.
    outMs = static_cast<long>(it->get<double>() * 1000);
}

void ReadBytes(const nlohmann::json& j, const char* key, std::size_t& out, std::vector<std::string>& faults) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The upper bound is 67108864 bytes, and a size written as a fraction is refused.
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 64LL * 1024 * 1024) {
        faults.push_back(std::string("\"") + key + "\" is not a byte count from 1 to 64 MiB");
        return;
    }
    out = static_cast<std::size_t>(it->get<long long>());
}

}  // namespace

ServerSettings ServerSettings::FromJson(const std::string& text) {
    ServerSettings s;
    // Set before parsing, so text that is malformed or gives no picture size still leaves this
    // limit of 2097152 bytes.
    s.PictureLimits.maxBytes = 2 * 1024 * 1024;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        s.Faults.push_back("the server settings are not a JSON object");
    } else {
        ReadText(j, "parameters_url", s.ParametersFileURL, s.Faults);
        ReadText(j, "enemies_url", s.EnemiesFileURL, s.Faults);
        ReadText(j, "news_url", s.MessageFileURL, s.Faults);
        ReadText(j, "abilities_url", s.AbilitiesParametersURL, s.Faults);
        ReadText(j, "ca_file", s.CaFile, s.Faults);
        std::string slotFolder;
        ReadText(j, "cloud_slot_folder", slotFolder, s.Faults);
        s.CloudSlotFolder = slotFolder;
        ReadSeconds(j, "connect_timeout_seconds", s.FileLimits.connectTimeoutMs, s.Faults);
        ReadSeconds(j, "total_timeout_seconds", s.FileLimits.totalTimeoutMs, s.Faults);
        // Pictures have no timeout keys of their own. The copy has to follow the two reads above,
        // or they would get the defaults.
        s.PictureLimits.connectTimeoutMs = s.FileLimits.connectTimeoutMs;
        s.PictureLimits.totalTimeoutMs = s.FileLimits.totalTimeoutMs;
        ReadBytes(j, "max_file_bytes", s.FileLimits.maxBytes, s.Faults);
        ReadBytes(j, "max_picture_bytes", s.PictureLimits.maxBytes, s.Faults);
    }
    for (const std::string& fault : s.Faults) engine::Log::Error("Server settings: " + fault);
    return s;
}

void ServerSettings::ResolveFolders(const std::filesystem::path& dataDirectory) {
    if (CloudSlotFolder.empty()) CloudSlotFolder = dataDirectory / "cloud-slot";
    // No key in the settings text sets this folder, so it is filled here unless the caller chose
    // one.
    if (PictureFolder.empty()) PictureFolder = dataDirectory / "news";
}

namespace {
ServerSettings& CurrentSettings() {
    // Built on first use, so it does not depend on the order in which other static objects start.
    // SetCurrent assigns into this same object, so references from Current see the new values.
    static ServerSettings settings;
    return settings;
}
}  // namespace

const ServerSettings& ServerSettings::Current() { return CurrentSettings(); }
void ServerSettings::SetCurrent(ServerSettings settings) { CurrentSettings() = std::move(settings); }

ServerSettings ServerSettings::ReadFile(const std::string& path) {
    // Binary mode hands the bytes to the parser unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Server settings: cannot read " + path + "; nothing is fetched");
        ServerSettings s;
        s.Faults.push_back("cannot read " + path);
        return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str());
}
