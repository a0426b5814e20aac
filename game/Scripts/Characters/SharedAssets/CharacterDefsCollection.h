#pragma once
// The list of the heroes' definitions; per-hero arrays of the progress record follow its order.

#include <vector>

#include "Scripts/Characters/SharedAssets/CharacterDefinition.h"
#include "engine/core/Asset.h"

class CharacterDefsCollection : public engine::Asset {
public:
    std::vector<CharacterDefinition*> Collection;
};
