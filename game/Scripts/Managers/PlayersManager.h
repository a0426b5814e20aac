#pragma once
// The framework's base of the PlayersManager; the game's own class derives from it.

#include "engine/core/Component.h"

class PlayersManager : public engine::Component {
public:
    virtual void Initialize() {}
};
