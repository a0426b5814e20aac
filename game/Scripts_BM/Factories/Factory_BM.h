#pragma once
// A factory. Its `Index` (1-based) picks its element of every per-factory array of the
// progress record. Production, perks and capacities join with the economy.

#include <optional>
#include <string>
#include <vector>

#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "engine/core/Component.h"

class ResourceRequirements;

class Factory_BM : public engine::Component {
public:
    int Index = 1;

    // Seam: the held plastics this factory can process (the economy counts them from its
    // plastic efficiencies); none until it does.
    virtual int AvailablePlasticsCount() const { return 0; }

    // The kind of the first plastic this factory accepts (its first valid plastic efficiency);
    // none when it accepts none.
    std::optional<RESOURCE_TYPE_BM> FirstAcceptedPlasticKind() const;

    // Seam: whether `count` upgrades at `level` can be paid in `factory`: every requirement's
    // holding covers Required(level) x count ("No_resources" otherwise), then the plastics the
    // factory can process cover the plastic requirement ("No_plastic_resources"). No factory
    // pays for nothing. The factories bring their own accounting (perks, boosters) to it.
    static bool IsEnoughResources(const Factory_BM* factory, int level, int count,
                                  std::vector<ResourceRequirements>& requirements,
                                  ResourceRequirements& requiredPlastics, std::string& messageKey);
};
