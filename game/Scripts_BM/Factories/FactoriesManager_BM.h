#pragma once
// The factories' controller: at start it initialises every factory, gives the factories whose
// unlocking location is already finished their first level (saves from before the factories,
// or that lost an unlock), and evaluates every factory once, which catches up what finished
// while the game was closed. It starts the production the production-start channel asks for
// and claims the actual factory's storage for the claim button.
//
// Seam: the factory screen itself (its lists, flights and buttons) comes with the screen;
// this is its logic without the canvas.

#include <memory>

#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "engine/core/Component.h"

class Factory_BM;
class FactoryTimeBoosters;
class FactoryPerkDetail_BM;
class ProcessedIndexedItem;
class IndexedItem;

class FactoriesManager_BM : public engine::Component {
public:
    static inline FactoriesManager_BM* instance = nullptr;

    FactoryTimeBoosters* TimeBoosters = nullptr;
    FactoryPerkDetail_BM* PerkDetail = nullptr;
    // A copy of the actual factory's storage and its queue grouped by product.
    std::unique_ptr<FactoryItemsList_BM> claimedFinishedProducts;
    std::unique_ptr<FactoryItemsList_BM> actualProductionGroupped;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    // Every factory whose unlocking location of the main story is finished gets level 1
    // (saved); the others are left as they are. Called at start.
    static void UnlockFinishedGates();

    bool IsShown() const { return isShown; }
    void ShowStart();
    void Hide();
    void MainMenuInit(GAME_STATE);
    void RefreshActualProduction();
    void RefreshFinishedProduction();

    // The production-start channel's listener: the actual factory when it makes the item,
    // else the factory that makes it.
    void StartProduction(ProcessedIndexedItem* item, int multiplier, bool consumed);
    // The claim button.
    void ClaimProductsFromButton();
    // The factory whose table lists the item, or null.
    static Factory_BM* FactoryFor(const IndexedItem* item);

private:
    bool isShown = false;
};
