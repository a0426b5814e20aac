#include "Scripts/Managers/GameManager.h"

#include "Scripts/CloudServices/CloudServicesManager.h"
#include "Scripts/Managers/EncountersManager.h"
#include "Scripts/Managers/EnemyManager.h"
#include "Scripts/Managers/EnvironmentManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Managers/InGameMenu.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Managers/MenuManager.h"
#include "Scripts/Managers/PlayersManager.h"
#include "Scripts/Managers/PoolManager.h"
#include "Scripts/Managers/ValuablesManager.h"
#include "Scripts_BM/Managers/ResourcesManager.h"
#include "Scripts_BM/Managers/StatisticsManager.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void GameManager::Awake() {
    if (GameInitializer) GameInitializer->InitializeAtAwake();
    SetEnabled(true);
}

void GameManager::Start() {
    // Through the start-up scenes the loading scene starts us; a main scene opened on its
    // own starts itself.
    if (!Globals::IntroSceneUsed) Initialize();
}

void GameManager::Initialize() {
    if (!GameInitializer) {
        engine::Log::Error("The game manager has no initialiser");
        return;
    }
    GameInitializer->Initialize([this] { InitializeStep2(); });
}

void GameManager::InitializeStep2() {
    // The fixed order of the managers. The audio manager comes first and the abilities
    // manager last; each joins at its place as it is built.
    if (PoolManager) PoolManager->Initialize();
    if (MenuManager) MenuManager->Initialize();
    if (EnvironmentManager) EnvironmentManager->Initialize();
    if (PlayersManager) PlayersManager->Initialize();
    if (EnemyManager) EnemyManager->Initialize();
    if (LevelManager) LevelManager->Initialize();
    if (EncountersManager) EncountersManager->Initialize();
    if (ValuablesManager) ValuablesManager->Initialize();
    if (StatisticsManager) StatisticsManager->Initialize();
    if (ResourcesManager) ResourcesManager->Initialize();
    if (InGameMenu) InGameMenu->Initialize();
    if (CloudServicesManager) CloudServicesManager->Initialize();
    StartRoutine(InitializeStep3());
}

engine::Routine GameManager::InitializeStep3() {
    co_await engine::WaitRealSeconds(0.1);
    for (auto& listener : FinishedEvent)
        if (listener) listener();
}

void GameManager::QuitGame() {
    engine::Log::Debug("QUITTING.");
    engine::Engine::Current().Quit();
}
