/*
 * Downloads a tab-separated text and overwrites the chances and weights of the rosters whose Index
 * its rows name. The request's callback checks the response and passes the body to
 * ApplyEnemiesText, which works row by row. A failed download or a short row sets the shared error
 * flag in Globals; values not yet overwritten stay as they were.
 */
#include "Scripts/ServerTools/EnemyForLocationsServerParameters.h"

#include <utility>

#include "Scripts/ServerTools/ServerNumbers.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "engine/core/Log.h"

namespace {

// The same bounds the content check holds the authored rosters to.
constexpr int MaxWeight = 1000000;

// A cell that does not parse or lies outside 0 to 1 leaves the value alone: 0.25 is stored, 1.2 is
// not. NaN fails both comparisons too.
void SetProbability(std::string_view cell, float& value) {
    if (auto v = ServerNumbers::ParseFloat(cell); v && *v >= 0 && *v <= 1) value = *v;
}

void SetWeight(std::string_view cell, int& value) {
    if (auto v = ServerNumbers::ParseInt(cell); v && *v >= 0 && *v <= MaxWeight) value = *v;
}

// Keeps empty parts, so columns hold their positions: "a,,b" split at the comma gives "a", "" and
// "b". Even an empty text yields one part, which makes cells[0] valid for a blank row. The parts
// are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

void EnemyForLocationsServerParameters::ReadEnemyForLocations() {
    if (ParametersFileURL.empty()) return;
    GetFileRequest([this](const engine::HttpResponse& r) { OnEnemiesReceived(r); });
}

void EnemyForLocationsServerParameters::GetFileRequest(engine::HttpClient::Callback callback) {
    client_.Get(ParametersFileURL, Limits, std::move(callback));
}

void EnemyForLocationsServerParameters::OnEnemiesReceived(const engine::HttpResponse& response) {
    if (!response.Ok() || response.body.empty()) {
        Globals::ErrorLoadingServerParameters = true;
        engine::Log::Warning(std::string("Server enemies: ") +
                             (response.Ok() ? "the file is empty"
                                            : std::string(engine::HttpResponse::ResultName(response.result)) + " (" +
                                                  response.error + ")") +
                             "; the built-in rosters stay");
        return;
    }
    ApplyEnemiesText(response.body);
}

// Returns false only for a short row of a known roster. Rows before it stay applied, as nothing is
// rolled back.
bool EnemyForLocationsServerParameters::ApplyEnemiesText(std::string_view text) {
    int rowNumber = 0;
    for (std::string_view row : Split(text, '\n')) {
        ++rowNumber;
        const std::vector<std::string_view> cells = Split(row, '\t');
        const std::optional<int> index = ServerNumbers::ParseInt(cells[0]);
        // Passes over rows that do not start with a whole number, such as a heading.
        if (!index) continue;
        EnemiesForLocation* roster = nullptr;
        // The first roster with the index wins; if two rows name it, the later row's valid cells
        // overwrite the earlier ones.
        for (EnemiesForLocation* candidate : EnemiesStatsDefinitions) {
            if (candidate && candidate->Index == *index) {
                roster = candidate;
                break;
            }
        }
        // Tested before the cell count, so a short row for an unknown index does not end the
        // reading.
        if (!roster) continue;
        if (cells.size() < 7) {
            Globals::ErrorLoadingServerParameters = true;
            engine::Log::Warning("Server enemies: row " + std::to_string(rowNumber) + " has " +
                                 std::to_string(cells.size()) + " cells, not 7; the rest of the file is left out");
            return false;
        }
        // Each cell is judged alone, so a bad one keeps its old value while the others apply. The
        // second cell is not read, and cells after the seventh are ignored.
        SetProbability(cells[2], roster->AutomaticAbilityProbab);
        SetProbability(cells[3], roster->PlasticProbability);
        SetWeight(cells[4], roster->MeleeEnemiesWeight);
        SetWeight(cells[5], roster->RangedEnemiesWeight);
        SetWeight(cells[6], roster->MagicEnemiesWeight);
    }
    return true;
}
