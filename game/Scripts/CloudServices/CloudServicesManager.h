#pragma once
// Signs the player in to the game services when the game manager initialises, which lets
// the options window offer the cloud save and restore, and hands the services' answers to
// their callbacks once a frame. It also keeps the play time the cloud slot is stamped with:
// the time played before this run (a preference) plus this run's.

#include "engine/core/Component.h"
#include "engine/platform/GameServices.h"

class CloudSave;

class CloudServicesManager : public engine::Component {
public:
    static inline CloudServicesManager* Instance = nullptr;
    CloudSave* CloudSaveScript = nullptr;

    static constexpr const char* PlayedSecondsKey = "CloudPlayedSeconds";

    CloudServicesManager() { Instance = this; }
    ~CloudServicesManager() override {
        if (Instance == this) Instance = nullptr;
    }

    void Initialize();
    void ProcessAuthentication(engine::SignInStatus status);

    // The play time so far, and the same written to the store for the next run.
    double PlayedSeconds() const;
    void StorePlayedSeconds();

    void Update() override;

private:
    double runSeconds_ = 0;
};
