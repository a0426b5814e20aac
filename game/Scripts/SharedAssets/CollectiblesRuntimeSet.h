#pragma once
// The collectibles waiting for a collector, in the order they asked to be collected; a
// collector takes them from the front.

#include "Scripts/SharedAssets/RuntimeSet.h"

class Collectible;

class CollectiblesRuntimeSet : public RuntimeSet<Collectible*> {
public:
    CollectiblesRuntimeSet() = default;
};
