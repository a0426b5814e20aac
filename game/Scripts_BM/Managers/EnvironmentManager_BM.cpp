/*
 * Both handlers choose a location and leave the redraw to BackgroundController; without one,
 * nothing is refreshed.
 */
#include "Scripts_BM/Managers/EnvironmentManager_BM.h"

#include "Scripts_BM/Environment/BackgroundController_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"

void EnvironmentManager_BM::MainMenuInit(GAME_STATE) {
    Location_BM* next = Globals_BM::GetNextLocationMainStory();
    if (!next) next = Globals_BM::ActualLocation();
    // next is still null here when there is neither a next story location nor a current one.
    if (BackgroundController) BackgroundController->RefreshArea(next);
}

void EnvironmentManager_BM::NewGameStart(GAME_STATE) {
    if (BackgroundController && Globals_BM::ActualLocation())
        BackgroundController->RefreshArea(Globals_BM::ActualLocation());
}
