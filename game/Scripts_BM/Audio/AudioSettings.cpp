/*
 * Turns the audio JSON into settings without throwing on malformed text. ReadFile opens the file
 * and Read parses it, with ReadList and ReadClip checking the entries. Bad clips are logged and
 * left out, while a bad source count is also recorded in Faults. An unreadable file or a root that
 * is not an object yields the defaults: no clips and four sources.
 */
#include "Scripts_BM/Audio/AudioSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

bool ReadClip(const nlohmann::json& j, AudioClipEntry& out, const std::string& where) {
    // Each contains test must precede its lookup, because operator[] on a const object requires
    // the key to exist. The output is written only after both names pass, so a refused clip leaves
    // it unchanged.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("file") ||
        !j["file"].is_string()) {
        engine::Log::Warning(where + ": a clip needs a \"name\" and a \"file\"; skipped.");
        return false;
    }
    out.name = j["name"].get<std::string>();
    out.file = j["file"].get<std::string>();
    out.length = j.contains("length") && j["length"].is_number() ? j["length"].get<float>() : 0.0f;
    return true;
}

void ReadList(const nlohmann::json& j, const char* key, std::vector<AudioClipEntry>& out, const std::string& file) {
    const auto it = j.find(key);
    // A missing key or a value that is not an array leaves the list empty, without a log line.
    if (it == j.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < it->size(); ++i) {
        AudioClipEntry entry;
        // The logged index is the position in the file, which can differ from the position in the
        // list once an entry has been skipped.
        if (ReadClip((*it)[i], entry, file + " " + key + "[" + std::to_string(i) + "]")) out.push_back(entry);
    }
}

}  // namespace

AudioSettings AudioSettings::Read(std::istream& in, const std::string& fileName) {
    AudioSettings s;
    // The false argument turns exceptions off: broken text gives a discarded value, which fails
    // the object test below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error(fileName + ": not a JSON object; the game plays no audio.");
        return s;
    }
    ReadList(j, "music_menu", s.MusicMenu, fileName);
    ReadList(j, "music_fight", s.MusicFight, fileName);
    if (const auto it = j.find("sound_sources"); it != j.end()) {
        // Read wide, so that a huge number is seen as huge rather than wrapped.
        const bool whole = it->is_number_integer();
        // The parser keeps 8 as unsigned and -3 as signed. Unsigned values are capped at 2^62,
        // which fits a long long, so a huge count stays above the limit. A fraction, even 4.0,
        // becomes -1 and is refused; 0 is accepted and means no sources.
        const long long count = !whole ? -1
                                : it->is_number_unsigned()
                                    ? static_cast<long long>(std::min<unsigned long long>(it->get<unsigned long long>(),
                                                                                          1ULL << 62))
                                    : it->get<long long>();
        if (whole && count >= 0 && count <= MaxSoundSources) {
            s.SoundSources = static_cast<int>(count);
        } else {
            s.Faults.push_back(fileName + ", \"sound_sources\": " + it->dump() + " is not a whole number from 0 to " +
                               std::to_string(MaxSoundSources));
            engine::Log::Error(s.Faults.back() + "; " + std::to_string(s.SoundSources) + " are used");
        }
    }
    if (j.contains("tap")) ReadClip(j["tap"], s.Tap, fileName + " tap");
    if (j.contains("loot_show")) ReadClip(j["loot_show"], s.LootShow, fileName + " loot_show");
    if (j.contains("loot_shown")) ReadClip(j["loot_shown"], s.LootShown, fileName + " loot_shown");
    if (j.contains("lightning")) ReadClip(j["lightning"], s.Lightning, fileName + " lightning");
    if (j.contains("airship_swap")) ReadClip(j["airship_swap"], s.AirshipSwap, fileName + " airship_swap");
    return s;
}

AudioSettings AudioSettings::ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error(path + ": cannot be read; the game plays no audio.");
        return {};
    }
    return Read(in, path);
}
