#pragma once
// The framework's base of the level manager; the game's own class derives from it.

#include "engine/core/Component.h"

class LevelManager : public engine::Component {
public:
    virtual void Initialize() {}
};
