#pragma once
// Fetches the tuning file from the game's web host once at start and applies its first
// record: the tuning values it gives (each checked by the record's own rules) and the run
// flags for the cheat panel, adverts' test mode and the data identifier. Nothing is saved.
// Any failure (no answer, a bad status, a broken or oversized file) keeps the built-in
// tuning, sets `Globals::ErrorLoadingServerParameters` and logs one line.

#include <functional>
#include <string>
#include <vector>

#include "Scripts_BM/Calculations/GlobalParametersStructure.h"
#include "engine/core/Component.h"
#include "engine/platform/HttpClient.h"

class GameEvent;

class ServerParameters : public engine::Component {
public:
    struct GlobalParametersStructures {
        std::vector<GlobalParametersStructure> Items;
    };

    std::string ParametersFileURL;
    GameEvent* LoadSuccessEvent = nullptr;  // nothing raises it
    // The developer cheat panel's scene object, and its hook for "the server allows cheats".
    engine::GameObject* CheatsMenu = nullptr;
    std::function<void()> CheatsMenuServerParametersLoaded;
    engine::HttpLimits Limits;

    // Starts the fetch (nothing when the address is empty); the answer is handled on a later
    // frame, from Update.
    void ReadServerParameters();
    // GETs the tuning file; the callback gets the finished request on a later frame, after
    // which the request is gone.
    void GetFileRequest(engine::HttpClient::Callback callback);
    // The handler: applies a finished answer.
    void OnParametersReceived(const engine::HttpResponse& response);

    void Update() override { client_.Poll(); }
    engine::HttpClient& Client() { return client_; }

private:
    void Fail(const std::string& reason);
    engine::HttpClient client_;
};
