#pragma once
// The framework's base of the in-level menu; the game's own class derives from it.

#include "engine/core/Component.h"

class InGameMenu : public engine::Component {
public:
    virtual void Initialize() {}
};
