#pragma once
// The framework's base of the PoolManager; the game's own class derives from it.

#include "engine/core/Component.h"

class PoolManager : public engine::Component {
public:
    virtual void Initialize() {}
};
