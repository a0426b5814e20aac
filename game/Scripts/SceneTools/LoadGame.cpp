/*
 * A chain of callbacks: Start fades and requests the main scene, SceneLoaded fades again, and
 * Covered starts the game manager and unloads this scene. Loading additively keeps this scene and
 * its fader present until then. Without a fader the steps follow directly.
 */
#include "Scripts/SceneTools/LoadGame.h"

#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void LoadGame::Start() {
    Globals::GameStatsOrCreate();
    Globals::IntroSceneUsed = true;
    auto& scenes = engine::Engine::Current().scenes();
    // Subscribed before the load is requested, so its event cannot be missed.
    loadedToken_ = scenes.SubscribeLoaded([this](engine::Scene& s, engine::LoadSceneMode) { SceneLoaded(s); });
    const int main = MainSceneIndex;
    auto loadMain = [main] {
        engine::Engine::Current().scenes().LoadSceneAsync(main, engine::LoadSceneMode::Additive);
    };
    if (Fader)
        Fader->Go(false, FaderDuration, loadMain);
    else
        loadMain();
}

// The first scene reported as loaded counts, whichever it is. A token of 0 means not subscribed,
// which keeps OnDestroy from unsubscribing a second time.
void LoadGame::SceneLoaded(engine::Scene&) {
    engine::Engine::Current().scenes().UnsubscribeLoaded(loadedToken_);
    loadedToken_ = 0;
    if (Fader)
        Fader->Go(true, FaderDuration, [this] { Covered(); });
    else
        Covered();
}

void LoadGame::Covered() {
    engine::GameObject* controller = engine::GameObject::FindWithTag("GameController");
    GameManager* manager = controller ? controller->GetComponent<GameManager>() : nullptr;
    if (manager)
        manager->Initialize();
    else
        engine::Log::Error("The main scene has no active object tagged GameController with a game manager");
    // Runs even when no manager was found.
    engine::Engine::Current().scenes().UnloadSceneAsync(LoadingSceneIndex);
}

// The subscription holds this object's pointer, so it must not outlive the component.
void LoadGame::OnDestroy() {
    if (loadedToken_ != 0) engine::Engine::Current().scenes().UnsubscribeLoaded(loadedToken_);
}
