#pragma once
// A raw resource: a plastic the monsters drop, an ore, a mineral, a crystal, an
// ingredient, a plant. Its family decides which of the basic configuration's sub-lists it
// is sorted into.

#include <optional>
#include <string_view>

#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"

enum class RESOURCE_TYPE_BM {
    PLA_BAG = 0,
    PLA_CUP = 1,
    PLA_BOTTLE = 2,
    PLA_COMMON = 3,
    PLA_SEMIPRODUCT = 4,
    ORE = 5,
    MINERAL = 6,
    CRYSTAL = 7,
    INGREDIENT = 8,
    PLANT = 9,
    OTHER = 10,
};

std::string_view ToString(RESOURCE_TYPE_BM type);
std::optional<RESOURCE_TYPE_BM> ResourceTypeFromString(std::string_view name);

class ResourceValuable_BM : public Valuable_BM {
public:
    RESOURCE_TYPE_BM ResourceType = RESOURCE_TYPE_BM::OTHER;

    // ResourceValuables element Index - 1; 0 for an Index of 0 or less.
    int Holding() const override;
    // Nothing for 0; else adds to the count, saves that element with a flush, then raises
    // the notice.
    void Receive(int quantity) override;
    // Bags, cups and bottles; the common plastic and the semi-product are not.
    bool IsPlastic() const { return static_cast<int>(ResourceType) < 3; }

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
