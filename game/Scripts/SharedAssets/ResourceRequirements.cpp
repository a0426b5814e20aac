/*
 * Computes how much of an item one level costs and reads such costs from catalogue entries.
 * ProcessedItem runs the formula in Required and puts the result into the requirement's own cached
 * record. The loaders hand out the address of each requirement's item field, so a loaded
 * requirement has to stay where it is until the names are resolved.
 */
#include "Scripts/SharedAssets/ResourceRequirements.h"

#include <cmath>
#include <limits>

#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/SharedAssets/IndexedItem.h"

int ResourceRequirements::Required(int level) const {
    // With BasicQuantity 10 and a gain of 2.5, level 1 gives 10 and level 4 gives 10 + 2.5 x 3 =
    // 17.5, cut to 17.
    if (GainPerLevelCoef == 0.0f || level < 2) return BasicQuantity;
    const float value = static_cast<float>(BasicQuantity) + GainPerLevelCoef * static_cast<float>(level - 1);
    // NaN would fail both range tests below and reach the cast, which is undefined for it;
    // infinities also give 0 here instead of saturating.
    if (!std::isfinite(value)) return 0;
    // The largest int rounds up when turned into a float, so the test has to be >= to keep that
    // rounded value away from the cast.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

ProcessedIndexedItem& ResourceRequirements::ProcessedItem(int level) {
    processedItem_.IndexedItem = IndexedItem;
    processedItem_.Quantity = Required(level);
    return processedItem_;
}

void ResourceRequirements::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    loader.Refer(entry, "Item", &IndexedItem, "catalogue item", true);
    BasicQuantity = entry.Int("BasicQuantity", BasicQuantity, 0);
    GainPerLevelCoef = entry.Float("GainPerLevelCoef", GainPerLevelCoef);
}

void ResourceRequirements::LoadList(ContentEntry& entry, std::string_view key, std::vector<ResourceRequirements>& list,
                                    ContentLoader& loader) {
    list.clear();
    // Reserved first: each item resolves into its element once every file is read.
    list.reserve(entry.ArraySize(key));
    entry.Objects(key, [&](ContentEntry& requirement) { list.emplace_back().LoadContent(requirement, loader); });
}

void ResourceRequirements::LoadOptional(ContentEntry& entry, std::string_view key,
                                        std::optional<ResourceRequirements>& one, ContentLoader& loader) {
    one.reset();
    // emplace builds the requirement inside the optional before loading it, so the address given
    // to the loader is the final one.
    entry.Object(key, [&](ContentEntry& requirement) { one.emplace().LoadContent(requirement, loader); });
}
