#pragma once
// A persistent timer on the wall clock. Its `Index` (1-based) picks its record in the
// progress record. Counting joins with the economy.

#include "engine/core/Component.h"

class Timer : public engine::Component {
public:
    int Index = 1;
};
