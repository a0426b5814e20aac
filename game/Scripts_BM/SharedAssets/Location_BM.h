#pragma once
// The game's location. How many waves and sublocations it has comes from its world data;
// until that data is loaded the location plays as a single run of `BaseWaves` waves.

#include "Scripts/SharedAssets/Location.h"

class Location_BM : public Location {
public:
    int BaseWaves = 3;
    int BaseSublocations = 1;

    virtual int WavesTotal() const { return BaseWaves; }
    virtual int Sublocations() const { return BaseSublocations; }
};
