/*
 * Stores a factory product's count in the progress record and supplies its crafting time,
 * description and conversion data. Receive changes the count in memory, saves that element and
 * only then passes the quantity to the base class.
 */
#include "Scripts_BM/SharedAssets/Valuables/ProductValuable_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/ContentLoader.h"
#include "Scripts/SharedAssets/Valuables/Currency.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"

int ProductValuable_BM::Holding() const {
    const int* held = ProgressEntry(&GameStats::ProductValuables);
    return held ? *held : 0;
}

void ProductValuable_BM::Receive(int quantity) {
    if (quantity == 0) return;
    int* held = ProgressEntryForWrite(&GameStats::ProductValuables, "Receive");
    // Without a writable entry nothing is credited, and neither the save nor the base class is
    // reached.
    if (!held) return;
    *held += quantity;
    Globals::GameStats->SaveProductValuableEntry(Index, true);
    Valuable::Receive(quantity);
}

int ProductValuable_BM::TotalUpgradeTime() const {
    return ProductionTimeAddon + GlobalParameters::ProductBaseCraftingTime;
}

std::string ProductValuable_BM::LocalisedDescription() const {
    std::string text = LocalizationManager::Localize(LocalisedDesc);
    // An empty translation falls back to the asset name, so a missing text still shows which
    // product is meant.
    return text.empty() ? name() : text;
}

void ProductValuable_BM::LoadContent(ContentEntry& entry, ContentLoader& loader) {
    Valuable_BM::LoadContent(entry, loader);
    loader.Refer(entry, "ConvertToCurrency", &ConvertToCurrency, "currency");
    ConvertedQuantity = entry.Int("ConvertedQuantity", ConvertedQuantity, 0);
}
