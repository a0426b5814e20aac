#pragma once
// A shared list of valuables; nothing in the game fills one.

#include "Scripts/SharedAssets/RuntimeSet.h"

class Valuable;

class ValuablesRuntimeSet : public RuntimeSet<Valuable*> {
public:
    ValuablesRuntimeSet() = default;
};
