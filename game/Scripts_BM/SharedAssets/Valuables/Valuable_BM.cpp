/*
 * Reads the plastics cost and extra production time of a valuable, after the base class has read
 * its own keys.
 */
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"

#include "Scripts/SharedAssets/ContentLoader.h"

void Valuable_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Valuable::LoadContent(entry, loader);
    ::ResourceRequirements::LoadOptional(entry, "RequiredPlastics", RequiredPlastics, loader);
    ProductionTimeAddon = entry.Int("ProductionTimeAddon", ProductionTimeAddon, 0);
}
