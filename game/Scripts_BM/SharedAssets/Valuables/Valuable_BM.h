#pragma once
// The game's valuable: what it costs in plastics, how long it takes to make, and the
// factory that makes it.

#include <optional>
#include <string>

#include "Scripts/SharedAssets/Valuables/Valuable.h"

class Factory_BM;

class Valuable_BM : public Valuable {
public:
    std::optional<::ResourceRequirements> RequiredPlastics;  // plastics consumed per unit, when any
    int ProductionTimeAddon = 0;                             // seconds

    // Seconds to make one; kinds with a base crafting time add it.
    virtual int TotalUpgradeTime() const { return ProductionTimeAddon; }

    // The factory whose product list holds this item; set by that factory when it starts.
    Factory_BM* ProcessedInFactory() const { return processedInFactory; }
    void SetProcessedInFactory(Factory_BM* factory) { processedInFactory = factory; }

    // Whether `quantity` units can be made now in the producing factory; the refusal's text
    // key (or "Produce") in `messageKey`.
    bool CanBeProduced(int quantity, std::string& messageKey) const;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;

protected:
    Factory_BM* processedInFactory = nullptr;
};
