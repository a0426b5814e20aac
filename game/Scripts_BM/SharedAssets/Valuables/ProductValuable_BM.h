#pragma once
// A factory product. Credited outside a level it may turn into a currency (the valuables
// manager does that; receiving the product never converts).

#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"

class ProductValuable_BM : public Valuable_BM {
public:
    ::Currency* ConvertToCurrency = nullptr;  // optional
    int ConvertedQuantity = 1;                // currency units per product unit

    // ProductValuables element Index - 1.
    int Holding() const override;
    // Nothing for 0; else adds to the count, saves that element with a flush, then raises
    // the notice.
    void Receive(int quantity) override;
    // ProductionTimeAddon + the base crafting time of products.
    int TotalUpgradeTime() const override;
    // The translation of LocalisedDesc when that translation is not empty, else the name.
    std::string LocalisedDescription() const override;

    void LoadContent(ContentEntry& entry, ContentLoader& loader) override;
};
