#pragma once
// The framework's base of the EnemyManager; the game's own class derives from it.

#include "engine/core/Component.h"

class EnemyManager : public engine::Component {
public:
    virtual void Initialize() {}
};
