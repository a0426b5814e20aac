#pragma once
// What one unit of something costs in one item, growing with the level: authored inside the
// assets that need it (valuables, blueprints, configuration).

#include <optional>
#include <string_view>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"

class IndexedItem;
class ContentEntry;
class ContentLoader;

class ResourceRequirements {
public:
    ::IndexedItem* IndexedItem = nullptr;
    int BasicQuantity = 1;
    float GainPerLevelCoef = 0.0f;

    ResourceRequirements() = default;
    ResourceRequirements(::IndexedItem* item, int basicQuantity, float gainPerLevelCoef)
        : IndexedItem(item), BasicQuantity(basicQuantity), GainPerLevelCoef(gainPerLevelCoef) {}

    // BasicQuantity below level 2 or without a gain; else BasicQuantity + gain x (level - 1),
    // computed in float and truncated toward zero (saturating).
    int Required(int level) const;
    // The requirement's one cached record, set to (item, Required(level)). Every call returns
    // the same record: a caller that keeps the value copies it.
    ProcessedIndexedItem& ProcessedItem(int level);

    // Reads a requirement object of a catalogue entry ("Item" names the item).
    void LoadContent(ContentEntry& entry, ContentLoader& loader);
    // The list of requirement objects under `key`, or the one under `key` when present.
    static void LoadList(ContentEntry& entry, std::string_view key, std::vector<ResourceRequirements>& list,
                         ContentLoader& loader);
    static void LoadOptional(ContentEntry& entry, std::string_view key, std::optional<ResourceRequirements>& one,
                             ContentLoader& loader);

private:
    ProcessedIndexedItem processedItem_{nullptr, 0};
};
