#include "Scripts_BM/Factories/FactoriesManager_BM.h"

#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Factories/FactoriesCheckState_BM.h"
#include "Scripts_BM/Factories/FactoryTimeBoosters.h"
#include "Scripts_BM/Factories/Factory_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Log.h"

void FactoriesManager_BM::Initialize() {
    claimedFinishedProducts = std::make_unique<FactoryItemsList_BM>(nullptr);
    claimedFinishedProducts->Initialize(5, "");
    actualProductionGroupped = std::make_unique<FactoryItemsList_BM>(nullptr);
    actualProductionGroupped->Initialize(5, "");
    for (Factory_BM* factory : Globals_BM::Factories)
        if (factory) factory->Initialize();
    UnlockFinishedGates();
    for (Factory_BM* factory : Globals_BM::Factories)
        if (factory && factory->FactoriesCheckState) factory->FactoriesCheckState->EvaluateProduction();
    if (TimeBoosters) TimeBoosters->Initialize(this);
    isShown = false;
}

void FactoriesManager_BM::UnlockFinishedGates() {
    GameStats* stats = Globals::GameStats;
    const Config_encounters_BM* config = Globals_BM::Config_encounters_BM;
    const Config_collections* collections = Globals::Config_collections;
    if (!stats || !config || !collections || collections->LocationsCollections.empty()) return;
    const IndexedItemCollection* story = collections->LocationsCollections.front();
    if (!story || story->Index < 1 || static_cast<std::size_t>(story->Index) > stats->FinishedLocations.size()) return;
    const int finished = stats->FinishedLocations[static_cast<std::size_t>(story->Index - 1)];
    const int gates[] = {config->Factory_1, config->Factory_2, config->Factory_3};
    for (std::size_t number = 0; number < 3 && number < Globals_BM::Factories.size(); ++number) {
        const Factory_BM* factory = Globals_BM::Factories[number];
        if (!factory || factory->Index < 1 || gates[number] < 1 || finished < gates[number]) continue;
        const auto slot = static_cast<std::size_t>(factory->Index - 1);
        if (slot >= stats->FactoriesLevels.size() || stats->FactoriesLevels[slot] > 0) continue;
        engine::Log::Info("Factory " + std::to_string(factory->Index) + " unlocks: its location " +
                          std::to_string(gates[number]) + " was finished before");
        stats->FactoriesLevels[slot] = 1;
        stats->SaveFactoryLevelEntry(factory->Index, true);
    }
}

void FactoriesManager_BM::ShowStart() {
    Factory_BM* factory = Globals_BM::ActualFactory;
    if (!factory) return;
    isShown = true;
    factory->Show();
    RefreshActualProduction();
    RefreshFinishedProduction();
    if (TimeBoosters) TimeBoosters->FactoryIsShowing();
}

void FactoriesManager_BM::Hide() {
    isShown = false;
    if (TimeBoosters) TimeBoosters->FactoryIsHiding();
    if (Globals_BM::ActualFactory) Globals_BM::ActualFactory->Hide();
    Globals_BM::ActualFactory = nullptr;
}

void FactoriesManager_BM::MainMenuInit(GAME_STATE) {
    for (Factory_BM* factory : Globals_BM::Factories)
        if (factory) factory->MainMenuInit();
}

void FactoriesManager_BM::RefreshActualProduction() {
    const Factory_BM* factory = Globals_BM::ActualFactory;
    const FactoryItemsList_BM* queue = factory ? factory->InProduction() : nullptr;
    if (!isShown || !queue || !actualProductionGroupped) return;
    actualProductionGroupped->Reset();
    for (const FactoryProductionItem_BM& entry : queue->FactoryItems)
        if (entry.Active()) actualProductionGroupped->AddItemGroupped(entry);
}

void FactoriesManager_BM::RefreshFinishedProduction() {
    const Factory_BM* factory = Globals_BM::ActualFactory;
    const FactoryItemsList_BM* storage = factory ? factory->Finished() : nullptr;
    if (!isShown || !storage || !claimedFinishedProducts) return;
    claimedFinishedProducts->Reset();
    for (const FactoryProductionItem_BM& entry : storage->FactoryItems)
        if (entry.Active()) claimedFinishedProducts->AddEntry(entry);
}

Factory_BM* FactoriesManager_BM::FactoryFor(const IndexedItem* item) {
    for (Factory_BM* factory : Globals_BM::Factories)
        if (factory && factory->GetProducedItem(item)) return factory;
    return nullptr;
}

void FactoriesManager_BM::StartProduction(ProcessedIndexedItem* item, int multiplier, bool consumed) {
    if (!item) return;
    Factory_BM* factory = Globals_BM::ActualFactory;
    if (!factory || !factory->GetProducedItem(item->IndexedItem)) factory = FactoryFor(item->IndexedItem);
    if (!factory) return;
    factory->StartProduction(item, multiplier, consumed);
    RefreshActualProduction();
}

void FactoriesManager_BM::ClaimProductsFromButton() {
    if (Factory_BM* factory = Globals_BM::ActualFactory) factory->ClaimStorage();
    RefreshFinishedProduction();
}
