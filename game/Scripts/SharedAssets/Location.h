#pragma once
// A place of the story map, held by one location chain.

#include "Scripts/SharedAssets/IndexedItemCollection.h"

class Area;

class Location : public IndexedItem {
public:
    ::Area* Area = nullptr;

    IndexedItemCollection* Collection() const { return collection; }
    void SetCollection(IndexedItemCollection* chain) { collection = chain; }

    // The chain's first-finish value has reached this location.
    bool Finished() const;
    // How many sublocations of the chain's current location have been finished.
    int FinishedSublocation() const;

protected:
    IndexedItemCollection* collection = nullptr;
};
