/*
 * Initialises the listed timers one after another, passing over null entries.
 */
#include "Scripts/Timers/TimersController.h"

#include "Scripts/Timers/Timer.h"
#include "Scripts_BM/Variables/Globals_BM.h"

void TimersController::Initialize() {
    for (Timer* timer : Globals_BM::Timers)
        if (timer) timer->Initialize();
}
