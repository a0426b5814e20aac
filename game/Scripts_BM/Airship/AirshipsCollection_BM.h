#pragma once
// Every airship type, in order.

#include <vector>

#include "Scripts_BM/Airship/Airship_BM.h"
#include "engine/core/Asset.h"

class AirshipsCollection_BM : public engine::Asset {
public:
    std::vector<Airship_BM*> Collection;
};
