#pragma once
// The game's area: whether entering it shows the new-area notice.

#include "Scripts/SharedAssets/Area.h"

class Area_BM : public Area {
public:
    bool ShowNewAreaInfo = false;
};
