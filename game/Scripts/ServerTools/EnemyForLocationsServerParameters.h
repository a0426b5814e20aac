#pragma once
// Fetches the enemies-per-location file from the game's web host once at start: per row a
// location's roster Index, then its ability and plastic chances and its three enemy kind
// weights, which replace the roster's in memory. A cell that is not a number in range keeps
// the roster's value. A failure keeps the rosters as they are (rows applied before it stay),
// sets `Globals::ErrorLoadingServerParameters` and logs one line.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/HttpClient.h"

class EnemiesForLocation;

class EnemyForLocationsServerParameters : public engine::Component {
public:
    std::vector<EnemiesForLocation*> EnemiesStatsDefinitions;
    std::string ParametersFileURL;
    engine::HttpLimits Limits;

    void ReadEnemyForLocations();
    // GETs the enemies file; the callback gets the finished request on a later frame, after
    // which the request is gone.
    void GetFileRequest(engine::HttpClient::Callback callback);
    void OnEnemiesReceived(const engine::HttpResponse& response);
    // Applies the file's text; false (and the error flag) when it had to stop.
    bool ApplyEnemiesText(std::string_view text);

    void Update() override { client_.Poll(); }

private:
    engine::HttpClient client_;
};
