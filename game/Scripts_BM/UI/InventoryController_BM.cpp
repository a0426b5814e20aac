/*
 * Rebuilds a scrolling list of held items from scratch on each refresh instead of tracking
 * changes. Opening the window refreshes it first, so the counts are those of that moment, and one
 * pass over the collections adds the rows in their fixed order. Initialize has to run before the
 * first refresh, because it hands the scroll view its slot template.
 */
#include "Scripts_BM/UI/InventoryController_BM.h"

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"

void InventoryController_BM::Initialize() {
    if (ScrollViewController) ScrollViewController->Initialize(ScrollViewSlot);
}

void InventoryController_BM::ShowInventory() {
    Refresh();
    if (MenuWindow) MenuWindow->Show(0.0f);
}

std::vector<const IndexedItemCollection*> InventoryController_BM::ListedCollections() {
    const Config_collections* c = Globals::Config_collections;
    const Config_basic* b = Globals::Config_basic;
    // A missing config leaves null entries in its places, so the order of the others holds;
    // Refresh skips the nulls.
    return {c ? c->NPIItemsCollection : nullptr,      c ? c->ProductValuablesCollection : nullptr,
            b ? b->PlasticValuablesCollection : nullptr, b ? b->OresCollection : nullptr,
            b ? b->MineralsCollection : nullptr,       b ? b->CrystalsCollection : nullptr,
            b ? b->PlantsCollection : nullptr,         b ? b->IngredientsCollection : nullptr,
            c ? c->PotionValuablesCollection : nullptr};
}

void InventoryController_BM::Refresh() {
    if (!ScrollViewController) return;
    // The old rows go first, or a second refresh would list the same items again; the slots are
    // refreshed once, after the last row is in.
    ScrollViewController->Reset();
    for (const IndexedItemCollection* collection : ListedCollections())
        if (collection) AddItemsSet(collection->Collection);
    ScrollViewController->RefreshSlots(true);
}

void InventoryController_BM::AddItemsSet(const std::vector<IndexedItem*>& items) {
    for (IndexedItem* item : items) {
        // An item that is neither a Valuable nor a Blueprint gets no row, whatever its holding.
        if (!item || (!dynamic_cast<Valuable*>(item) && !dynamic_cast<Blueprint*>(item))) continue;
        const int held = item->Holding();
        if (held <= 0) continue;
        ScrollViewEntry* row = Helpers_BM::GetScrollViewEntry(ScrollViewController, item, item->Index, held);
        if (!row) continue;
        ScrollViewController->AddEntry(row, item->Icon, 1, nullptr, nullptr, engine::Color(1, 1, 1, 1), nullptr,
                                       Helpers::NumberToString(held), "", "", false, nullptr, false, nullptr, 0);
    }
}

void InventoryController_BM::AfterShown() {
    if (TutorialManager_BM::instance) TutorialManager_BM::instance->InventoryShown();
}

void InventoryController_BM::AfterHidden() {
    if (TutorialManager_BM::instance) TutorialManager_BM::instance->InventoryHidden();
}
