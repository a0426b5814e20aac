/*
 * Derives a location's progress from its chain's element in the progress arrays, so locations of
 * one chain share a value.
 */
#include "Scripts/SharedAssets/Location.h"

#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"

namespace {
int ChainValue(const std::vector<int>& values, const IndexedItemCollection* chain) {
    if (!chain) return 0;
    // Chain 3 reads values[2]; a chain still at Index 0 gives -1 and counts as 0.
    const int at = chain->Index - 1;
    if (at < 0 || at >= static_cast<int>(values.size())) return 0;
    return values[static_cast<std::size_t>(at)];
}
}  // namespace

bool Location::Finished() const {
    return Globals::GameStats && ChainValue(Globals::GameStats->FinishedLocations, collection) >= Index;
}

int Location::FinishedSublocation() const {
    return Globals::GameStats ? ChainValue(Globals::GameStats->FinishedSublocations1, collection) : 0;
}
