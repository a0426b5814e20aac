// Fuzzes the files the game downloads from its web host: the input stands in for the tuning
// file, the enemies-per-location file or the news file (see FuzzSupport.h), and is handed to
// that file's own handler as a received answer, so nothing goes over the network. The news
// window has no elements here, so no picture is ever fetched.
//
// The seeds: the tuning file is the balance asset's values as one record with the run flags,
// the enemies file has one row per authored roster, and the news file is one message with
// every member given.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "Scripts/ServerTools/EnemyForLocationsServerParameters.h"
#include "Scripts/ServerTools/ServerMessage.h"
#include "Scripts/ServerTools/ServerNumbers.h"
#include "Scripts/ServerTools/ServerParameters.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "engine/platform/Preferences.h"

namespace {

const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = {"server/tuning.json", "server/enemies.tsv", "server/news.json"};
    return files;
}

std::string TuningSeed() {
    nlohmann::json record = nlohmann::json::parse(fuzzsupport::ReadAsset("balance/calculations.json"), nullptr, false);
    if (!record.is_object()) return {};
    record["Dummy_identificator"] = 3;
    record["Allow_cheats"] = true;
    record["Ads_test_mode"] = false;
    return nlohmann::json{{"Items", nlohmann::json::array({record})}}.dump(1);
}

// The authored rosters: their Index and the values the file may replace.
nlohmann::json Rosters() {
    nlohmann::json rosters = nlohmann::json::parse(fuzzsupport::ReadAsset("world/rosters.json"), nullptr, false);
    return rosters.is_array() ? rosters : nlohmann::json::array();
}

std::string EnemiesSeed() {
    std::string text = "Index\tName\tAbility\tPlastic\tMelee\tRanged\tMagic\n";
    for (const nlohmann::json& r : Rosters()) {
        if (!r.is_object()) continue;
        text += std::to_string(r.value("Index", 0)) + "\t" + r.value("Name", std::string()) + "\t" +
                std::to_string(r.value("AutomaticAbilityProbab", 0.0)) + "\t" +
                std::to_string(r.value("PlasticProbability", 0.0)) + "\t" +
                std::to_string(r.value("MeleeEnemiesWeight", 0)) + "\t" +
                std::to_string(r.value("RangedEnemiesWeight", 0)) + "\t" +
                std::to_string(r.value("MagicEnemiesWeight", 0)) + "\r\n";
    }
    return text;
}

std::string NewsSeed() {
    const nlohmann::json message = {
        {"Index", 4},           {"Status", 1},
        {"TitleText", "News"},  {"Text1", "A new region"},
        {"Text2", "is open"},   {"Text3", "now"},
        {"Image1URL", "https://files.example.invalid/a.png"},
        {"Image2URL", ""},      {"Image3URL", ""},
        {"URL1", "https://example.invalid/"},
        {"URLButtonText1", "Open"},
        {"URLButtonImage1", ""}, {"URL2", ""},
        {"URLButtonText2", ""}, {"URLButtonImage2", ""},
        {"RewardType", "Gold"}, {"RewardAmount", 100}};
    const nlohmann::json seen = {{"Index", 3}, {"Status", 0}};
    return nlohmann::json{{"Items", nlohmann::json::array({seen, message})}}.dump(1);
}

// The game's rosters, as plain objects with the authored numbers.
std::vector<std::unique_ptr<EnemiesForLocation>> MakeRosters() {
    std::vector<std::unique_ptr<EnemiesForLocation>> out;
    for (const nlohmann::json& r : Rosters()) {
        if (!r.is_object()) continue;
        auto roster = std::make_unique<EnemiesForLocation>();
        roster->Index = r.value("Index", 1);
        out.push_back(std::move(roster));
    }
    return out;
}

bool InUnit(float v) { return std::isfinite(v) && v >= 0 && v <= 1; }
bool InWeight(int v) { return v >= 0 && v <= 1000000; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    const fuzzsupport::Texts texts = {
        {"server/tuning.json", TuningSeed()}, {"server/enemies.tsv", EnemiesSeed()}, {"server/news.json", NewsSeed()}};
    fuzzsupport::WriteSeedsIfAsked(Files(), texts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Selected selected;
    if (!fuzzsupport::Select(data, size, Files().size(), selected)) return 0;
    Globals::ResetForTests();
    engine::HttpResponse answer;
    answer.result = engine::HttpResponse::Result::Success;
    answer.status = 200;
    answer.body = std::string(selected.text);

    switch (selected.file) {
    case 0: {
        GlobalParameters::ResetForTests();
        ServerParameters parameters;
        parameters.OnParametersReceived(answer);
        break;
    }
    case 1: {
        std::vector<std::unique_ptr<EnemiesForLocation>> rosters = MakeRosters();
        EnemyForLocationsServerParameters enemies;
        for (const auto& roster : rosters) enemies.EnemiesStatsDefinitions.push_back(roster.get());
        enemies.EnemiesStatsDefinitions.push_back(nullptr);
        enemies.OnEnemiesReceived(answer);
        // Whatever the file says, a roster keeps values the draws can use.
        for (const auto& roster : rosters)
            if (!InUnit(roster->AutomaticAbilityProbab) || !InUnit(roster->PlasticProbability) ||
                !InWeight(roster->MeleeEnemiesWeight) || !InWeight(roster->RangedEnemiesWeight) ||
                !InWeight(roster->MagicEnemiesWeight))
                std::abort();
        break;
    }
    default: {
        engine::MemoryPreferences store;
        LoadSaveTools::SetStore(&store);
        {
            ServerMessage news;
            news.OnMessagesReceived(answer);
        }
        LoadSaveTools::SetStore(nullptr);
        break;
    }
    }
    // The number readers the files share: a number read back from its own text is the same.
    if (const auto n = ServerNumbers::ParseInt(selected.text); n && ServerNumbers::ParseInt(std::to_string(*n)) != n)
        std::abort();
    if (const auto f = ServerNumbers::ParseFloat(selected.text); f && !std::isfinite(*f)) std::abort();
    return 0;
}
