/*
 * Signing in starts in Initialize, and its answer comes back through ProcessAuthentication; any
 * status but success leaves everything as it was. Play time is a stored whole number plus a
 * running count that Update grows by the UI frame time.
 */
#include "Scripts/CloudServices/CloudServicesManager.h"

#include "Scripts/CloudServices/CloudSave.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"

void CloudServicesManager::Initialize() {
    engine::GameServices& services = engine::GameServices::Current();
    services.Activate();
    services.Authenticate([this](engine::SignInStatus status) { ProcessAuthentication(status); });
}

void CloudServicesManager::ProcessAuthentication(engine::SignInStatus status) {
    if (status != engine::SignInStatus::Success) return;
    if (CloudSaveScript) CloudSaveScript->Initialize();
    Globals::PlayServicesAuthenticated = true;
}

double CloudServicesManager::PlayedSeconds() const {
    return LoadSaveTools::LoadInt(PlayedSecondsKey, 0) + runSeconds_;
}

void CloudServicesManager::StorePlayedSeconds() {
    const double total = PlayedSeconds();
    LoadSaveTools::SaveInt(PlayedSecondsKey, total > 2e9 ? 2000000000 : static_cast<int>(total));
    // Only the fraction stays: with 100 stored and 25.75 run, 125 is saved and 0.75 kept, so
    // PlayedSeconds still gives 125.75.
    runSeconds_ = total - static_cast<int>(total);
}

void CloudServicesManager::Update() {
    runSeconds_ += Globals::UIDeltaTime();
    engine::GameServices::Current().Pump();
}
