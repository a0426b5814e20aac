#pragma once
// Every airship type, in order.

#include <vector>

#include "Scripts_BM/Airship/Airship_BM.h"
#include "engine/core/Asset.h"

class AirshipsCollection_BM : public engine::Asset {
public:
    std::vector<Airship_BM*> Collection;

    // The first type with this Index, or none.
    Airship_BM* GetAirshipByIndex(int index) const {
        for (Airship_BM* a : Collection)
            if (a && a->Index == index) return a;
        return nullptr;
    }
};
