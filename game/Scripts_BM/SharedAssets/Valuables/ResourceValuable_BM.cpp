/*
 * Stores a raw resource's count in the progress record and reads its family from content by name.
 * The name table serves both directions of the conversion, and an unknown family is reported as a
 * fault of the entry.
 */
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"

#include <array>
#include <string>

#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"

namespace {
// Ordered by enum value: "ORE" at position 5 must stay RESOURCE_TYPE_BM::ORE. IsPlastic also
// depends on that numbering, as it takes the values below 3.
constexpr std::array<std::string_view, 11> kTypeNames = {
    "PLA_BAG", "PLA_CUP", "PLA_BOTTLE", "PLA_COMMON", "PLA_SEMIPRODUCT", "ORE",
    "MINERAL", "CRYSTAL", "INGREDIENT", "PLANT",      "OTHER",
};
}  // namespace

std::string_view ToString(RESOURCE_TYPE_BM type) {
    const auto at = static_cast<std::size_t>(type);
    return at < kTypeNames.size() ? kTypeNames[at] : std::string_view("?");
}

std::optional<RESOURCE_TYPE_BM> ResourceTypeFromString(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == name) return static_cast<RESOURCE_TYPE_BM>(i);
    return std::nullopt;
}

int ResourceValuable_BM::Holding() const {
    const int* held = ProgressEntry(&GameStats::ResourceValuables);
    return held ? *held : 0;
}

void ResourceValuable_BM::Receive(int quantity) {
    if (quantity == 0) return;
    int* held = ProgressEntryForWrite(&GameStats::ResourceValuables, "Receive");
    if (!held) return;
    *held += quantity;
    Globals::GameStats->SaveResourceValuableEntry(Index, true);
    Valuable::Receive(quantity);
}

void ResourceValuable_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Valuable_BM::LoadContent(entry, loader);
    // The key is optional. Without it the family keeps its current value, which is OTHER for a new
    // resource.
    if (!entry.Has("ResourceType")) return;
    const std::string name = entry.String("ResourceType");
    if (auto type = ResourceTypeFromString(name))
        ResourceType = *type;
    else
        entry.Fault("\"ResourceType\" " + name + " is not a resource family");
}
