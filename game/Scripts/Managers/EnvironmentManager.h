#pragma once
// The framework's base of the EnvironmentManager; the game's own class derives from it.

#include "engine/core/Component.h"

class EnvironmentManager : public engine::Component {
public:
    virtual void Initialize() = 0;
};
