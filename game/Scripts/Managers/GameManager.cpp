/*
 * Brings the main scene up in stages. Awake runs the creation-time list; then Start, or the
 * loading scene, calls Initialize, which runs the main list and passes InitializeStep2 on as the
 * callback. That step initialises the managers and starts the routine that raises FinishedEvent.
 * With the framework's initialiser each of the two hand-overs waits 0.1 real seconds, so the event
 * comes at least 0.2 seconds after Initialize.
 */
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
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/Environment/BackgroundController.h"
#include "Scripts/Environment/CameraController.h"
#include "Scripts/Timers/TimersController.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Aiming/Aiming.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/Managers/ResourcesManager.h"
#include "Scripts_BM/Rope/RopeManager.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/UI/GameOptions.h"
#include "Scripts_BM/UI/MenuTapsDetector.h"
#include "Scripts_BM/Managers/StatisticsManager.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void GameManager::Awake() {
    if (GameInitializer) GameInitializer->InitializeAtAwake();
    SetEnabled(true);
}

// On the route through the loading scene the flag is set before this scene is loaded, so Start
// does nothing there and the managers are initialised once.
void GameManager::Start() {
    // Through the start-up scenes the loading scene starts us; a main scene opened on its
    // own starts itself.
    if (!Globals::IntroSceneUsed) Initialize();
}

// Without an initialiser start-up ends here: no manager is initialised and FinishedEvent is not
// raised.
void GameManager::Initialize() {
    if (!GameInitializer) {
        engine::Log::Error("The game manager has no initialiser");
        return;
    }
    GameInitializer->Initialize([this] { InitializeStep2(); });
}

// The calls are direct, so one manager's Initialize has returned before the next begins. A manager
// can build on those above it, but not on those below.
void GameManager::InitializeStep2() {
    // The managers in their fixed order; a scene without one of them skips its place.
    if (AudioManager) AudioManager->Initialize();
    if (PoolManager) PoolManager->Initialize();
    if (MenuManager) MenuManager->Initialize();
    if (EnvironmentManager) EnvironmentManager->Initialize();
    if (PlayersManager) PlayersManager->Initialize();
    if (EnemyManager) EnemyManager->Initialize();
    if (LevelManager) LevelManager->Initialize();
    if (EncountersManager) EncountersManager->Initialize();
    if (ValuablesManager) ValuablesManager->Initialize();
    if (SideQuestsManager) SideQuestsManager->Initialize();
    if (StatisticsManager) StatisticsManager->Initialize();
    if (ResourcesManager) ResourcesManager->Initialize();
    if (MenuTapsDetector) MenuTapsDetector->Initialize();
    if (CameraController) CameraController->Initialize();
    if (BackgroundController) BackgroundController->Initialize();
    if (InGameMenu) InGameMenu->Initialize();
    if (GlobalMessage) GlobalMessage->Initialize();
    if (GameOptions) GameOptions->Initialize();
    if (TimersController) TimersController->Initialize();
    // Its place is between the timers and the ads; the order of the fields in the class does not
    // decide it.
    if (CloudServicesManager) CloudServicesManager->Initialize();
    if (AdsManager) AdsManager->Initialize();
    if (RopeManager) RopeManager->Initialize();
    if (AimingController) AimingController->Initialize();
    if (AbilitiesManager) AbilitiesManager->Initialize();
    StartRoutine(InitializeStep3());
}

// Listeners run in the order they were bound. One that adds to FinishedEvent while it runs would
// invalidate the loop's iterators.
engine::Routine GameManager::InitializeStep3() {
    co_await engine::WaitRealSeconds(0.1);
    for (auto& listener : FinishedEvent)
        if (listener) listener();
}

void GameManager::QuitGame() {
    engine::Log::Debug("QUITTING.");
    engine::Engine::Current().Quit();
}
