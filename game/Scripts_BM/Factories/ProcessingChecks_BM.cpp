// The checks with which valuables, potions and recipes ask their factory whether they can be
// made now; they live with the factories, whose rules they are.

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_factories_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"

namespace {
// Turns an optional into the pointer form the factory check takes, null meaning that nothing is
// set. The pointer leads into the caller's optional, so it must not outlive it.
const ResourceRequirements* PlasticsOf(const std::optional<ResourceRequirements>& plastics) {
    return plastics ? &*plastics : nullptr;
}
}  // namespace

// Factory_BM makes the decision; this only supplies the valuable's own factory, level and costs.
bool Valuable_BM::CanBeProduced(int quantity, std::string& messageKey) const {
    return Factory_BM::CanItemBeProcessed(processedInFactory, Level(), quantity, ResourceRequirements,
                                          PlasticsOf(RequiredPlastics), messageKey);
}

// Decoding is checked for a single piece, hence the fixed quantity of 1.
bool Blueprint::CanBeDecoded(std::string& messageKey) const {
    return Factory_BM::CanItemBeProcessed(decodedInFactory, Level(), 1, ResourceRequirements,
                                          PlasticsOf(RequiredPlastics), messageKey);
}

bool PotionValuable_BM::CanBeUpgraded(std::string& messageKey) const {
    const Blueprint* recipe =
        Globals_BM::Config_factories_BM ? Globals_BM::Config_factories_BM->BlueprintPotionsRequired : nullptr;
    // Both pointers are read further down, so a missing configuration, recipe or BlueprintProduced
    // has to end the check here.
    if (!recipe || !BlueprintProduced) {
        messageKey = "No_resources_defined";
        return false;
    }
    // The recipe in stock is tested before the factory, so its message wins when both would
    // refuse.
    if (recipe->Holding() < 1) {
        messageKey = "Not_enough_potion_recipes";
        return false;
    }
    // Three sources meet here: the shared recipe names the factory, the potion gives the level,
    // and BlueprintProduced gives the costs.
    return Factory_BM::CanItemBeProcessed(recipe->DecodedInFactory(), Level(), 1,
                                          BlueprintProduced->ResourceRequirements,
                                          PlasticsOf(BlueprintProduced->RequiredPlastics), messageKey);
}
