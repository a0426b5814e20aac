#pragma once
// One plastic kind a factory may take. The factory's list of them is the order in which
// plastics are taken; `Valid` says whether the factory accepts the kind now (the first flags
// are content, the ecology perks only ever set them).

#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"

struct FactoryPlasticEfficiency {
    RESOURCE_TYPE_BM ResourceType = RESOURCE_TYPE_BM::PLA_BAG;
    bool Valid = false;
};
