#pragma once
// A factory. Its `Index` (1-based) picks its element of every per-factory array of the
// progress record. Production, perks and capacities join with the economy.

#include "engine/core/Component.h"

class Factory_BM : public engine::Component {
public:
    int Index = 1;

    // Seam: the held plastics this factory can process (the economy counts them from its
    // plastic efficiencies); none until it does.
    virtual int AvailablePlasticsCount() const { return 0; }
};
