#pragma once
// Starts the game's persistent timers (Globals_BM.Timers, in list order) once the progress
// record has been loaded.

#include "engine/core/Component.h"

class TimersController : public engine::Component {
public:
    void Initialize();
};
