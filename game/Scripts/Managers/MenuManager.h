#pragma once
// The framework's base of the MenuManager; the game's own class derives from it.

#include "engine/core/Component.h"

class MenuManager : public engine::Component {
public:
    virtual void Initialize() = 0;
};
