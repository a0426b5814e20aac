#pragma once
// A retired framework manager: held by the game manager, never initialised.

#include "engine/core/Component.h"

class PlayServicesManager : public engine::Component {
public:
    void Initialize() {}
};
