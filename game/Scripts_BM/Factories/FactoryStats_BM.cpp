/*
 * Derives a factory's bonuses from its bought perks and answers whether more units fit into
 * production or storage. Initialize stores the factory and runs RefreshPerks, which has to run
 * again after a purchase for the bonuses to change. Occupied quantities are read from the
 * factory's two lists at the time of asking, and a missing list counts as empty.
 */
#include "Scripts_BM/Factories/FactoryStats_BM.h"

#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "Scripts_BM/Factories/Factory_BM.h"

int FactoryStats_BM::OccupiedProductionQuantity() const {
    const FactoryItemsList_BM* list = factory ? factory->InProduction() : nullptr;
    return list ? list->GetActiveItemsQuantity() : 0;
}

int FactoryStats_BM::OccupiedStorageQuantity() const {
    const FactoryItemsList_BM* list = factory ? factory->Finished() : nullptr;
    return list ? list->GetActiveItemsQuantity() : 0;
}

void FactoryStats_BM::Initialize(Factory_BM* owner) {
    // Must precede RefreshPerks, which does nothing without a factory.
    factory = owner;
    RefreshPerks();
}

bool FactoryStats_BM::HasProductionCapacity(int requiredQuantity, std::string& message) const {
    // A request may fill production exactly: with capacity 2 and 1 unit queued, 1 more fits and 2
    // do not.
    if (ProductionCapacity() >= requiredQuantity + OccupiedProductionQuantity()) {
        message.clear();
        return true;
    }
    message = "No_production_capacity";
    return false;
}

bool FactoryStats_BM::HasStorageCapacity(int requiredQuantity, std::string& message) const {
    if (requiredQuantity + OccupiedStorageQuantity() < StorageCapacity()) {
        message.clear();
        return true;
    }
    message = "No_storage_capacity";
    return false;
}

void FactoryStats_BM::RefreshPerks() {
    if (!factory) return;
    for (const FactoryPerk_BM* perk : factory->FactoryPerks) {
        if (!perk) continue;
        // Overwrites the shared working members on each pass, so the value is taken out straight
        // after the call.
        perk->PerkLevelInfo(factory, currentLevel, nextLevel, PerkLevel, PerkMaxxed);
        const int value = currentLevel.Value;
        switch (perk->PerkType) {
            // Bonuses are assigned, not added up, so refreshing repeatedly does not make them
            // grow.
            case FACTORY_PERK_TYPE::TIME_REDUCTION: timeReductionBonus = value; break;
            case FACTORY_PERK_TYPE::PRODUCTION_CAPACITY: productionCapacityBonus = value; break;
            case FACTORY_PERK_TYPE::STORAGE_CAPACITY: storageCapacityBonus = value; break;
            case FACTORY_PERK_TYPE::CHRONO_EFFICIENCY: chronoCrystalTimeBonus = value; break;
            case FACTORY_PERK_TYPE::AUTO_CLAIM: automaticClaim = PerkLevel == 1; break;
            case FACTORY_PERK_TYPE::ECOLOGY_BAGS:
            case FACTORY_PERK_TYPE::ECOLOGY_CUPS:
            case FACTORY_PERK_TYPE::ECOLOGY_BOTTLES: RefreshEfficiencies(*perk); break;
        }
    }
}

// Reads the perk's level list directly, because a kind opened by an earlier level must stay open
// at later ones. Element k is level k + 1, hence k < bought: with 2 levels bought, elements 0 and
// 1 open their kinds and element 2 does not.
void FactoryStats_BM::RefreshEfficiencies(const FactoryPerk_BM& perk) {
    const int bought = perk.LevelBought(factory);
    for (FactoryPlasticEfficiency& efficiency : PlasticEfficiencies)
        for (std::size_t k = 0; k < perk.FactoryPerkLevels.size(); ++k)
            if (perk.FactoryPerkLevels[k].ConcernsGroup == efficiency.ResourceType && static_cast<int>(k) < bought)
                efficiency.Valid = true;
}

int FactoryStats_BM::GetActiveEfficienciesCount() const {
    int count = 0;
    for (const FactoryPlasticEfficiency& efficiency : PlasticEfficiencies) count += efficiency.Valid ? 1 : 0;
    return count;
}
