#pragma once
// An ability, one live copy per `Index` (1-based), which picks its elements of the saved
// ability levels and charges. Its behaviour joins with heroes and combat.

#include "engine/core/Component.h"

class AbilityController_BM : public engine::Component {
public:
    int Index = 1;
};
