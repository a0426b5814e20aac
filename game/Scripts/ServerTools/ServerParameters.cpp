/*
 * Fetches one file and copies its first record into the globals and the tuning.
 * ReadServerParameters starts the request, OnParametersReceived handles the answer once Update
 * polls it, and Fail records a problem. The cheat panel is settled last, since it depends on the
 * flag the record may have set.
 */
#include "Scripts/ServerTools/ServerParameters.h"

#include <utility>

#include "Scripts/ServerTools/JsonHelper.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ServerParameters::ReadServerParameters() {
    if (ParametersFileURL.empty()) return;
    GetFileRequest([this](const engine::HttpResponse& r) { OnParametersReceived(r); });
}

void ServerParameters::GetFileRequest(engine::HttpClient::Callback callback) {
    client_.Get(ParametersFileURL, Limits, std::move(callback));
}

void ServerParameters::Fail(const std::string& reason) {
    Globals::ErrorLoadingServerParameters = true;
    engine::Log::Warning("Server tuning: " + reason + "; the built-in tuning stays");
}

void ServerParameters::OnParametersReceived(const engine::HttpResponse& response) {
    if (!response.Ok()) return Fail(std::string(engine::HttpResponse::ResultName(response.result)) + " (" + response.error + ")");
    if (response.body.empty()) return Fail("the file is empty");
    const std::optional<nlohmann::json> items = JsonHelper::ItemsOf(response.body);
    if (!items) return Fail("the file is not a JSON object with an \"Items\" list");
    // An empty list is a valid answer that changes nothing, so no error flag is set.
    if (items->empty()) return;
    const nlohmann::json& first = items->front();
    if (!first.is_object()) return Fail("the first record is not an object");

    const GlobalParametersStructure record = GlobalParametersStructure::FromJson(first);
    // The flag is only raised here; a record without it does not take back permission given
    // earlier.
    if (record.Allow_cheats) Globals::CheatsAllowedOnServer = true;
    Globals::AdsTestMode = record.Ads_test_mode;
    Globals::DummyServerDataIdentificator = record.Dummy_identificator;
    GlobalParameters::ApplyServerRecord(record);

    if (!CheatsMenu) return Fail("there is no cheat panel");
    if (Globals::CheatsAllowedOnServer) {
        if (CheatsMenuServerParametersLoaded) CheatsMenuServerParametersLoaded();
    } else {
        engine::GameObject::Destroy(CheatsMenu);
        // Keeps a later answer from using the destroyed object.
        CheatsMenu = nullptr;
    }
}
