/*
 * Turns the advert configuration into an AdsSettings value without failing the caller. ReadFile
 * opens the file and passes the stream to Read, which checks entries one by one. Problems are
 * logged and the defaults stand, so one bad entry does not discard the others.
 */
#include "Scripts/Ads/AdsSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// Writes to out only when the entry is a text, so otherwise the caller's default survives.
void ReadText(const nlohmann::json& j, const char* key, std::string& out, const std::string& file) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_string())
        out = it->get<std::string>();
    else
        engine::Log::Warning(file + ": \"" + key + "\" is missing or not a text; it stays empty.");
}

}  // namespace

AdsSettings AdsSettings::Read(std::istream& in, const std::string& fileName) {
    AdsSettings s;
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object,
    // so the next check catches both cases.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error(fileName + ": not a JSON object; adverts use no unit ids.");
        return s;
    }
    ReadText(j, "rewarded_production", s.RewardedProduction, fileName);
    ReadText(j, "rewarded_test", s.RewardedTest, fileName);
    ReadText(j, "interstitial_production", s.InterstitialProduction, fileName);
    ReadText(j, "interstitial_test", s.InterstitialTest, fileName);
    ReadText(j, "banner", s.BannerUnitID, fileName);
    const auto seconds = j.find("stand_in_show_seconds");
    // The type is tested before get, which throws on a non-number. Zero is accepted; -1 keeps the
    // default.
    if (seconds != j.end() && seconds->is_number() && seconds->get<double>() >= 0)
        s.StandInShowSeconds = seconds->get<double>();
    else
        engine::Log::Warning(fileName + ": \"stand_in_show_seconds\" is missing or negative; 5 s are used.");
    return s;
}

AdsSettings AdsSettings::ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error(path + ": cannot be read; adverts use no unit ids.");
        return {};
    }
    return Read(in, path);
}
