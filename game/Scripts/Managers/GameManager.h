#pragma once
// Finishes start-up: runs the initialiser's lists, initialises the managers in their fixed
// order, waits a moment and raises its finished event, on which the game takes over.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Fader;
class GameInitializer;
class PoolManager;
class MenuManager;
class EnvironmentManager;
class PlayersManager;
class EnemyManager;
class LevelManager;
class EncountersManager;
class ValuablesManager;
class StatisticsManager;
class ResourcesManager;
class InGameMenu;
class PlayServicesManager;
class CloudServicesManager;
class AudioManager;
class SideQuestsManager;
class MenuTapsDetector;
class CameraController;
class BackgroundController;
class GlobalMessage;
class GameOptions;
class TimersController;
class AdsManager;
class AbilitiesManager;
class RopeManager;
class AimingController;

class GameManager : public engine::Component {
public:
    Fader* AllScreenFader = nullptr;
    ::GameInitializer* GameInitializer = nullptr;

    // The managers, in the order they are initialised; an absent one is skipped.
    ::AudioManager* AudioManager = nullptr;
    ::PoolManager* PoolManager = nullptr;
    ::MenuManager* MenuManager = nullptr;
    ::EnvironmentManager* EnvironmentManager = nullptr;
    ::PlayersManager* PlayersManager = nullptr;
    ::EnemyManager* EnemyManager = nullptr;
    ::LevelManager* LevelManager = nullptr;
    ::EncountersManager* EncountersManager = nullptr;
    ::ValuablesManager* ValuablesManager = nullptr;
    ::SideQuestsManager* SideQuestsManager = nullptr;
    ::StatisticsManager* StatisticsManager = nullptr;
    ::ResourcesManager* ResourcesManager = nullptr;
    ::MenuTapsDetector* MenuTapsDetector = nullptr;
    ::CameraController* CameraController = nullptr;
    ::BackgroundController* BackgroundController = nullptr;
    ::InGameMenu* InGameMenu = nullptr;
    ::GlobalMessage* GlobalMessage = nullptr;
    ::GameOptions* GameOptions = nullptr;
    ::TimersController* TimersController = nullptr;  // after the progress record has loaded
    ::AdsManager* AdsManager = nullptr;
    ::RopeManager* RopeManager = nullptr;
    ::AimingController* AimingController = nullptr;
    ::AbilitiesManager* AbilitiesManager = nullptr;
    ::PlayServicesManager* PlayServicesManager = nullptr;  // never initialised
    ::CloudServicesManager* CloudServicesManager = nullptr;

    // Bound to the game's own manager (InitFinished).
    std::vector<std::function<void()>> FinishedEvent;

    void Awake() override;
    void Start() override;

    void Initialize();
    void InitializeStep2();
    void GameFocused() {}
    void GameUnfocused() {}
    void QuitGame();

private:
    engine::Routine InitializeStep3();
};
