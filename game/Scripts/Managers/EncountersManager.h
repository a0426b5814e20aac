#pragma once
// The framework's base of the EncountersManager; the game's own class derives from it.

#include "engine/core/Component.h"

class EncountersManager : public engine::Component {
public:
    virtual void Initialize() {}
};
