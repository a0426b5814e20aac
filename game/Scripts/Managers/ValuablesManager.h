#pragma once
// The framework's base of the valuables manager; the game's own class derives from it.

#include "engine/core/Component.h"

class ValuablesManager : public engine::Component {
public:
    virtual void Initialize() {}
};
