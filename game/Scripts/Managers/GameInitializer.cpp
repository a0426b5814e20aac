/*
 * Runs the two start-up lists in order, skipping empty functions, and reports the end of the
 * second through a stored callback.
 */
#include "Scripts/Managers/GameInitializer.h"

#include "Scripts/Variables/Globals.h"

void GameInitializer::InitGlobals() {
    Globals::Initialize(GameCamera, UICamera, Config_basic, Config_collections, Config_events, Config_audio,
                        InGameTime, UITime, AllScreenFader);
}

void GameInitializer::InitializeAtAwake() {
    for (auto& entry : InitializersAwake)
        if (entry) entry();
}

// The callback is kept in a field because the routine calls it after this method has returned.
void GameInitializer::Initialize(GeneralCallback onFinished) {
    callback = std::move(onFinished);
    for (auto& entry : Initializers)
        if (entry) entry();
    StartRoutine(FinishInitialization());
}

engine::Routine GameInitializer::FinishInitialization() {
    co_await engine::WaitRealSeconds(0.1);
    if (callback) callback();
}
