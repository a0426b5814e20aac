#pragma once
// Keeps the scenery in step with the location in view: the next story location in the main
// menu, the location being played in a level.

#include "Scripts/Managers/EnvironmentManager.h"
#include "Scripts/Variables/GAME_STATE.h"

class BackgroundController_BM;

class EnvironmentManager_BM : public EnvironmentManager {
public:
    BackgroundController_BM* BackgroundController = nullptr;

    void Initialize() override {}
    void MainMenuInit(GAME_STATE state);
    void NewGameStart(GAME_STATE state);
};
