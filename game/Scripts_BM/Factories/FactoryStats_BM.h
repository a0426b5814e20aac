#pragma once
// A factory's capacities and bonuses, all derived from the perks it has bought: how much
// may be queued and stored, how much faster it works, how much a chrono crystal takes off,
// whether it claims finished goods by itself, and which plastic kinds it accepts.

#include <string>
#include <vector>

#include "Scripts_BM/Factories/FactoryPerk_BM.h"
#include "Scripts_BM/Factories/FactoryPlasticEfficiency.h"
#include "engine/core/Component.h"

class Factory_BM;

class FactoryStats_BM : public engine::Component {
public:
    int ProductionCapacityDefault = 2;  // units in production without perks
    int StorageCapacityDefault = 2;     // units in storage without perks
    std::vector<FactoryPlasticEfficiency> PlasticEfficiencies;

    Factory_BM* Factory() const { return factory; }
    bool AutomaticClaim() const { return automaticClaim; }
    int ProductionCapacityBonus() const { return productionCapacityBonus; }
    int StorageCapacityBonus() const { return storageCapacityBonus; }
    int TimeReductionBonus() const { return timeReductionBonus; }
    int ChronoCrystalTimeBonus() const { return chronoCrystalTimeBonus; }

    int ProductionCapacity() const { return ProductionCapacityDefault + productionCapacityBonus; }
    int StorageCapacity() const { return StorageCapacityDefault + storageCapacityBonus; }
    // Units queued and units stored (the active quantities of the factory's two lists).
    int OccupiedProductionQuantity() const;
    int OccupiedStorageQuantity() const;
    // (100 - time bonus) / 100: the share of a production time the factory takes.
    float TimeReductionCoef() const { return static_cast<float>(100 - timeReductionBonus) / 100.0f; }

    // Remembers the factory and reads its perks.
    void Initialize(Factory_BM* owner);
    // Room for `requiredQuantity` more units in production (capacity >= queued + required);
    // "No_production_capacity" otherwise.
    bool HasProductionCapacity(int requiredQuantity, std::string& message) const;
    // Room for `requiredQuantity` more units in storage (stored + required < capacity, strict);
    // "No_storage_capacity" otherwise.
    bool HasStorageCapacity(int requiredQuantity, std::string& message) const;
    bool HasStorageCapacity(int requiredQuantity) const {
        std::string unused;
        return HasStorageCapacity(requiredQuantity, unused);
    }
    // Every bonus again from the levels bought of the factory's perks, in their order (a
    // later perk of the same type decides); an unbought perk counts 0.
    void RefreshPerks();
    // An ecology perk opens the kinds its bought levels name; flags are never cleared.
    void RefreshEfficiencies(const FactoryPerk_BM& perk);
    int GetActiveEfficienciesCount() const;

    // Working values of the last perk read.
    FactoryPerk_BM::FactoryPerkLevel currentLevel, nextLevel;
    int PerkLevel = 0;
    bool PerkMaxxed = false;

private:
    Factory_BM* factory = nullptr;
    bool automaticClaim = false;
    int productionCapacityBonus = 0;
    int storageCapacityBonus = 0;
    int timeReductionBonus = 0;
    int chronoCrystalTimeBonus = 0;
};
