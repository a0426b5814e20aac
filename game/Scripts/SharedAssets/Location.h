#pragma once
// A place of the story map, held by exactly one location chain. Whether it is finished
// comes from its chain's element of the progress record.

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"

class Area;

class Location : public IndexedItem {
public:
    ::Area* Area = nullptr;

    // The location chain that holds this location (set when the chains are numbered).
    IndexedItemCollection* Collection() const { return collection; }
    void SetCollection(IndexedItemCollection* chain) { collection = chain; }

    // The chain's first-finish value has reached this location's Index.
    bool Finished() const;
    // How many sublocations of the chain's next location have been finished.
    int FinishedSublocation() const;

protected:
    IndexedItemCollection* collection = nullptr;
};
