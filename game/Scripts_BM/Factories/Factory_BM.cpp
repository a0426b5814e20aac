#include "Scripts_BM/Factories/Factory_BM.h"

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"

bool Factory_BM::IsEnoughResources(const Factory_BM* factory, int level, int count,
                                   std::vector<ResourceRequirements>& requirements,
                                   ResourceRequirements& requiredPlastics, std::string& messageKey) {
    if (!factory) return false;
    for (const ResourceRequirements& requirement : requirements) {
        const int holding = requirement.IndexedItem ? requirement.IndexedItem->Holding() : 0;
        if (holding < requirement.Required(level) * count) {
            messageKey = "No_resources";
            return false;
        }
    }
    if (requiredPlastics.BasicQuantity > 0 &&
        factory->AvailablePlasticsCount() < requiredPlastics.Required(level) * count) {
        messageKey = "No_plastic_resources";
        return false;
    }
    return true;
}
