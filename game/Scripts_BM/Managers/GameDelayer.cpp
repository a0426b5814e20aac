#include "Scripts_BM/Managers/GameDelayer.h"

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"

void GameDelayer::Go(float duration, GeneralCallback callback) {
    Duration = duration;
    Callback = std::move(callback);
    SetEnabled(true);
}

void GameDelayer::Stop(bool withCallback) {
    SetEnabled(false);
    if (withCallback && Callback) {
        // Run a copy: the step may call Go and set the next one.
        GeneralCallback step = Callback;
        step();
    }
}

void GameDelayer::ReturnToMenu() { SetEnabled(false); }

void GameDelayer::Update() {
    if (Duration > 0) {
        Duration -= Globals::InGameTime ? Globals::InGameTime->DeltaTime() : engine::Time::deltaTime();
        return;
    }
    // Switch off before the step runs, so a step that calls Go again stays scheduled; run a
    // copy, so the step may replace the kept callback.
    SetEnabled(false);
    if (Callback) {
        GeneralCallback step = Callback;
        step();
    }
}
